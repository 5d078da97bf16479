#pragma once
// Sampling any texture kind on the CPU, by its filter and wrap modes: a Texture's pixels, a render
// target's CPU copy (transparent black where it has none).
#include <cmath>

#include "platform/engine/math/Color.h"

namespace render {

class TextureBase;

class CpuSampler {
 public:
  static engine::Color Sample(const TextureBase& texture, float u, float v);
  // Point and bilinear by hand, for any pixel reader.
  template <class Read>
  static engine::Color Point(int width, int height, bool clamp, float u, float v, Read read);
  template <class Read>
  static engine::Color Bilinear(int width, int height, bool clamp, float u, float v, Read read);

  static int WrapIndex(int i, int size, bool clamp) {
    if (clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
    const int m = i % size;
    return m < 0 ? m + size : m;
  }
};

template <class Read>
engine::Color CpuSampler::Point(int width, int height, bool clamp, float u, float v, Read read) {
  const int x = WrapIndex(static_cast<int>(std::floor(u * static_cast<float>(width))), width, clamp);
  const int y = WrapIndex(static_cast<int>(std::floor(v * static_cast<float>(height))), height, clamp);
  return read(x, y);
}

template <class Read>
engine::Color CpuSampler::Bilinear(int width, int height, bool clamp, float u, float v, Read read) {
  const float fx = u * static_cast<float>(width) - 0.5f;
  const float fy = v * static_cast<float>(height) - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  const int xa = WrapIndex(x0, width, clamp), xb = WrapIndex(x0 + 1, width, clamp);
  const int ya = WrapIndex(y0, height, clamp), yb = WrapIndex(y0 + 1, height, clamp);
  const engine::Color bottom = engine::Color::LerpUnclamped(read(xa, ya), read(xb, ya), tx);
  const engine::Color top = engine::Color::LerpUnclamped(read(xa, yb), read(xb, yb), tx);
  return engine::Color::LerpUnclamped(bottom, top, ty);
}

}  // namespace render

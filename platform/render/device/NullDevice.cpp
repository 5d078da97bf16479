/*
 * Stands in for a GPU by working on the CPU pixels of render targets. The virtual calls forward to
 * static forms that need no device state, so another device can share them. The screen has no
 * pixels here: clearing it does nothing and reading it gives black.
 */
#include "platform/render/device/NullDevice.h"

#include <algorithm>

#include "platform/render/frame/CameraDrawList.h"
#include "platform/render/texture/CpuSampler.h"
#include "platform/render/texture/RenderTarget.h"

namespace render {

using engine::Color32;

// Clamped to at least 1 by 1, so a request of 0 by -5 gives a 1 by 1 screen.
void NullDevice::RequestScreenSize(int width, int height) { screen_ = {std::max(1, width), std::max(1, height)}; }

void NullDevice::ClearCpu(const CameraDrawList& list) {
  if (list.target == nullptr || list.clear != ClearMode::Color) return;
  list.target->FillCpu(Color32(list.background));
}

void NullDevice::DrawCamera(const CameraDrawList& list) { ClearCpu(list); }

std::vector<Color32> NullDevice::ReadCpu(RenderTarget* source, engine::RectInt rect) {
  const Color32 black(0, 0, 0, 255);
  // Negative sizes count as zero and give an empty result. Filling with black first lets the loops
  // skip whatever lies outside the source.
  std::vector<Color32> out(static_cast<std::size_t>(std::max(0, rect.width)) * static_cast<std::size_t>(std::max(0, rect.height)), black);
  if (source == nullptr) return out;
  const std::vector<Color32>& pixels = source->CpuPixels();
  const int w = source->Width(), h = source->Height();
  for (int y = 0; y < rect.height; ++y) {
    const int sy = rect.y + y;
    // For rect.y = -2, output rows 0 and 1 map to source rows -2 and -1 and stay black; row 2
    // takes source row 0.
    if (sy < 0 || sy >= h) continue;
    for (int x = 0; x < rect.width; ++x) {
      const int sx = rect.x + x;
      if (sx < 0 || sx >= w) continue;
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(rect.width) + static_cast<std::size_t>(x)] =
          pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)];
    }
  }
  return out;
}

std::vector<Color32> NullDevice::ReadPixels(RenderTarget* source, engine::RectInt rect) { return ReadCpu(source, rect); }

void NullDevice::BlitCpu(const TextureBase& source, RenderTarget& destination) {
  const int w = destination.Width(), h = destination.Height();
  std::vector<Color32> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Samples are taken at pixel centres: for a width of 4, x = 0 gives 0.125 and x = 3 gives
      // 0.875.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          Color32(CpuSampler::Sample(source, u, v));
    }
  }
  // Pixels are replaced only once all are sampled, so a source that shares them with the
  // destination is never read half overwritten.
  destination.CpuPixels() = std::move(out);
}

void NullDevice::Blit(const TextureBase& source, RenderTarget& destination) { BlitCpu(source, destination); }

}  // namespace render

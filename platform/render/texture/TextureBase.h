#pragma once
// What every texture kind shares (a CPU-written Texture, a RenderTarget): size, sampler settings, an id
// and the GPU side a device made for it. Materials and globals hold any kind.
#include <cstdint>
#include <string>

#include "platform/render/core/GpuHandle.h"
#include "platform/render/texture/TextureFormat.h"

namespace render {

class TextureBase {
 public:
  virtual ~TextureBase() = default;
  TextureBase& operator=(const TextureBase&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  FilterMode Filter() const { return filter_; }
  void SetFilter(FilterMode filter);
  WrapMode Wrap() const { return wrap_; }
  void SetWrap(WrapMode wrap);
  // Bumped by every sampler change, so a device knows when to set its parameters again.
  int SamplerVersion() const { return samplerVersion_; }

  // Device-internal: the GPU side of this texture.
  GpuHandle& Gpu() const { return gpu_; }

 protected:
  TextureBase(int width, int height);
  // A copy has a new id and no GPU side.
  TextureBase(const TextureBase& other);
  void SetSize(int width, int height);

 private:
  std::uint64_t id_;
  std::string name_;
  int width_;
  int height_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  int samplerVersion_ = 0;
  mutable GpuHandle gpu_;
};

}  // namespace render

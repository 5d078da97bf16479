/*
 * Picks the pixel source by the texture's dynamic type, then lets the shared filter code do the
 * sampling.
 */
#include "platform/render/texture/CpuSampler.h"

#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"

namespace render {

engine::Color CpuSampler::Sample(const TextureBase& texture, float u, float v) {
  if (const auto* t = dynamic_cast<const Texture*>(&texture)) return t->Sample(u, v);
  const auto* target = dynamic_cast<const RenderTarget*>(&texture);
  // Checked before CpuPixels, which would otherwise allocate a copy and mark the target created
  // just for a read.
  if (target == nullptr || !target->HasCpuCopy()) return engine::Color::Clear();
  auto& pixels = const_cast<RenderTarget*>(target)->CpuPixels();
  const int w = target->Width(), h = target->Height();
  // Needs no bounds check, because Point and Bilinear wrap or clamp the indices first.
  auto read = [&](int x, int y) -> engine::Color {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  };
  const bool clamp = target->Wrap() == WrapMode::Clamp;
  return target->Filter() == FilterMode::Point ? Point(w, h, clamp, u, v, read) : Bilinear(w, h, clamp, u, v, read);
}

}  // namespace render

/*
 * Gives every texture, new or copied, its own id and counts sampler changes, so that a device can
 * compare one number instead of each setting.
 */
#include "platform/render/texture/TextureBase.h"

#include "platform/render/core/ResourceId.h"

namespace render {

TextureBase::TextureBase(int width, int height) : id_(ResourceId::Next()), width_(width), height_(height) {}

// The sampler version is not copied: it starts again at 0.
TextureBase::TextureBase(const TextureBase& other)
    : id_(ResourceId::Next()),
      name_(other.name_),
      width_(other.width_),
      height_(other.height_),
      filter_(other.filter_),
      wrap_(other.wrap_) {}

void TextureBase::SetFilter(FilterMode filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  ++samplerVersion_;
}

void TextureBase::SetWrap(WrapMode wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  ++samplerVersion_;
}

void TextureBase::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

}  // namespace render

/*
 * Validates a sprite's rectangle once, at construction, and derives its pixel and UV forms from it
 * on request.
 */
#include "platform/render/texture/Sprite.h"

#include "platform/engine/core/Error.h"
#include "platform/render/texture/TextureBase.h"

namespace render {

Sprite::Sprite(std::shared_ptr<TextureBase> texture, engine::Rect rect, engine::Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
  if (texture_ == nullptr) throw engine::Error("A sprite needs a texture");
  // The negated test turns away NaN as well as zero and negatives, since Size divides by this
  // value.
  if (!(pixelsPerUnit_ > 0.0f)) throw engine::Error("A sprite needs a positive pixels-per-unit");
  const auto w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  // One empty side is enough, and the position is dropped too: (10, 10, 0, 5) on a 64 × 32 texture
  // becomes (0, 0, 64, 32).
  if (rect_.width <= 0.0f || rect_.height <= 0.0f) rect_ = engine::Rect(0, 0, w, h);
  if (rect_.x < 0.0f || rect_.y < 0.0f || rect_.XMax() > w || rect_.YMax() > h) {
    throw engine::Error("Sprite rectangle " + rect_.ToString() + " is outside its texture");
  }
}

SpriteRect Sprite::TextureRect() const {
  return {rect_.XMin(), rect_.YMin(), rect_.XMax(), rect_.YMax(), rect_.width, rect_.height, texture_->Width(),
          texture_->Height()};
}

engine::Rect Sprite::UVRect() const {
  const auto w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  // On a 64 × 32 texture, (16, 8, 32, 16) gives (0.25, 0.25, 0.5, 0.5).
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace render

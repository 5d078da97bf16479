#pragma once
// A renderer sprite seen as an engine object, so that page data and animator curves can name it like
// any other object reference. One per sprite and engine, made on first use.
#include <memory>

#include "platform/engine/asset/DataAsset.h"

namespace render {
class Sprite;
}

namespace ui {

class SpriteAsset : public engine::Cloneable<SpriteAsset, engine::DataAsset> {
 public:
  SpriteAsset() = default;
  explicit SpriteAsset(std::shared_ptr<render::Sprite> value);

  std::shared_ptr<render::Sprite> sprite;

  // Null for a null sprite.
  static SpriteAsset* For(const std::shared_ptr<render::Sprite>& sprite);
};

}  // namespace ui

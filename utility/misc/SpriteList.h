#pragma once
// A data asset holding a list of sprites.
#include <memory>
#include <vector>

#include "platform/engine/asset/DataAsset.h"
#include "platform/render/texture/Sprite.h"

namespace utility {

class SpriteList : public engine::Cloneable<SpriteList, engine::DataAsset> {
 public:
  std::vector<std::shared_ptr<render::Sprite>> spriteList;

  int Count() const { return static_cast<int>(spriteList.size()); }
  // None outside 0 .. Count() - 1.
  std::shared_ptr<render::Sprite> Get(int index) const;
  // A uniform pick from the engine's generator; none for an empty list.
  std::shared_ptr<render::Sprite> GetRandom() const;
};

}  // namespace utility

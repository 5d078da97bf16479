#pragma once
// A debugging aid: on the P key, maps its sprite's part of the texture onto its renderer's material and
// logs the sprite's texture and sprite rectangles.
#include <memory>

#include "platform/engine/scene/Behaviour.h"

namespace render {
class Sprite;
}

namespace gameplay {

class SpriteTest : public engine::Cloneable<SpriteTest, engine::Behaviour> {
 public:
  std::shared_ptr<render::Sprite> sprite;

  void Apply();

 protected:
  void OnFrame() override;
};

}  // namespace gameplay

#pragma once
// The blob shadow under a player: kept on the floor at fixedY, fading in with the player's height.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace render {
class SpriteRenderer;
}

namespace gameplay {

class PlayerShadow : public engine::Cloneable<PlayerShadow, engine::Behaviour> {
 public:
  float fixedY = 1.0f;
  float maxAlpha = 54.0f / 255.0f;
  engine::Vec2 fadeHeightMinMax{0.5f, 5.0f};
  engine::Ref<render::SpriteRenderer> sprite;
  // The player's transform; its parent when unset.
  engine::Ref<engine::Transform> player;

  static float AlphaAt(float height, engine::Vec2 fade, float maxAlpha);

 protected:
  void OnAfterFrame() override;

 private:
  // The rotation last laid flat; a new one comes only when the player turns.
  engine::Quat laid_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gameplay

#pragma once
// Drops a bomb blob 1.5 up in the toucher's colour (spawned on the host only), then the pick-up effect.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class BombObject : public engine::Cloneable<BombObject, BonusObject> {
 public:
  static constexpr float kDropHeight = 1.5f;

  BombObject() = default;
  BombObject(const BombObject&) = default;

  float radius = 5.0f;
  float duration = 1.0f;
  engine::Ref<engine::Template> template_;  // "template": a DyeScale template

  void DoBonus(int playerIndex, systems::ColorType tmpColor) override;
};

}  // namespace gameplay

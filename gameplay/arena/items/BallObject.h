#pragma once
// Drops a dye ball at the item, 1.5 up, turned as the toucher is; then the pick-up effect.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class BallObject : public engine::Cloneable<BallObject, BonusObject> {
 public:
  static constexpr float kDropHeight = 1.5f;

  BallObject() = default;
  BallObject(const BallObject&) = default;

  engine::Ref<engine::Template> ballTemplate;

  void DoBonus(int playerIndex, systems::ColorType tmpColor) override;
};

}  // namespace gameplay

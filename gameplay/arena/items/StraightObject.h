#pragma once
// Sends a straight blob along the toucher's heading (size 6 for a giant, else 3), once per life of the item.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class StraightObject : public engine::Cloneable<StraightObject, BonusObject> {
 public:
  static constexpr float kDropHeight = 1.5f;
  static constexpr float kSize = 3.0f;
  static constexpr float kGiantSize = 6.0f;

  StraightObject() = default;
  StraightObject(const StraightObject& other) : Cloneable(other), template_(other.template_) {}

  engine::Ref<engine::Template> template_;  // "template": a DyeMoven template
  bool isActive = false;

  void DoBonus(int playerIndex, systems::ColorType tmpColor) override;
  void OnReUse() override { isActive = false; }
};

}  // namespace gameplay

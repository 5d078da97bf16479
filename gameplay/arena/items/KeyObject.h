#pragma once
// A match key for the local seat, which also clears the ground's key generator; then the pick-up effect.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class KeyObject : public engine::Cloneable<KeyObject, BonusObject> {
 public:
  KeyObject() = default;
  KeyObject(const KeyObject&) = default;
  void DoBonus(int playerIndex, systems::ColorType tmpColor) override;
};

}  // namespace gameplay

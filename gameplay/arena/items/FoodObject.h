#pragma once
// The energy item: only the pick-up effect here; the player's own reaction adds the energy.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class FoodObject : public engine::Cloneable<FoodObject, BonusObject> {
 public:
  FoodObject() = default;
  FoodObject(const FoodObject&) = default;
};

}  // namespace gameplay

#pragma once
// An item with only the pick-up effect.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class ShootingObject : public engine::Cloneable<ShootingObject, BonusObject> {
 public:
  ShootingObject() = default;
  ShootingObject(const ShootingObject&) = default;
};

}  // namespace gameplay

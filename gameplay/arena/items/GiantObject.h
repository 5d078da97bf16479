#pragma once
// An item with only the pick-up effect.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class GiantObject : public engine::Cloneable<GiantObject, BonusObject> {
 public:
  GiantObject() = default;
  GiantObject(const GiantObject&) = default;
};

}  // namespace gameplay

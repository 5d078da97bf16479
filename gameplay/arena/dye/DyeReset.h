#pragma once
// Base of the reset objects of a clean-up sweep: dye objects whose colour is the reset colour (NoColor).
// Besides the cells, they take the items they pass back to the pool.
#include "gameplay/arena/dye/DyeObject.h"

namespace gameplay {

class DyeReset : public engine::Cloneable<DyeReset, DyeObject> {
 public:
  DyeReset() { diedTimes = 0.0f; }
  DyeReset(const DyeReset&) = default;

  void OnTriggerBegin(physics::Collider& other) override;
};

}  // namespace gameplay

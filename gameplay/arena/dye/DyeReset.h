#pragma once
// Base of the reset objects of a clean-up sweep: dye objects whose colour is the reset colour (NoColor).
#include "gameplay/arena/dye/DyeObject.h"

namespace gameplay {

class DyeReset : public engine::Cloneable<DyeReset, DyeObject> {
 public:
  DyeReset() { diedTimes = 0.0f; }
  DyeReset(const DyeReset&) = default;
};

}  // namespace gameplay

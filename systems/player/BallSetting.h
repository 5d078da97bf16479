#pragma once
// One dye-ball drop of a play mode.
#include <cstdint>

#include "systems/enums/BallTiming.h"

namespace systems {

struct BallSetting {
  BallTiming timing = BallTiming::OnStart;
  std::int32_t amount = 0;
  float range = 0.0f;
  bool randomPosition = false;
};

}  // namespace systems

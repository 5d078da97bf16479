#pragma once
// One prize slot of a chest: an amount from range.x (inclusive) to range.y (exclusive), won at `rate`
// percent.
#include <cstdint>

#include "platform/engine/math/Vec2Int.h"
#include "systems/enums/PrizeType.h"

namespace systems {

struct ChestPrize {
  PrizeType prize = PrizeType::Currency_IAP;
  engine::Vec2Int range;
  std::int32_t rate = 0;
};

}  // namespace systems

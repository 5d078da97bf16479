#pragma once
// The chest system's editor fields.
#include <vector>

#include "platform/engine/math/Vec2Int.h"
#include "systems/chest/ChestSetting.h"

namespace systems {

struct ChestSystemContent {
  // Coins from x (inclusive) to y (exclusive) for a slot that misses.
  engine::Vec2Int fallbackAmount;
  std::vector<ChestSetting> chestSettings;
};

}  // namespace systems

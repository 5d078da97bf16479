#pragma once
// The asset ids of the networked templates of the arena: fixed, because every peer must give a spawn
// the same template. The arena items add theirs here.
#include <cstdint>

namespace content {

struct ArenaSpawnIds {
  static constexpr std::uint32_t kPlayer = 1001;
  // The clean-up sweep's reset objects.
  static constexpr std::uint32_t kResetBall = 1101;
  static constexpr std::uint32_t kResetBox = 1102;
  // The energy item; the items keep its id when they make it a FoodObject.
  static constexpr std::uint32_t kEnergy = 1201;
  static constexpr std::uint32_t kStamper = 1401;
};

}  // namespace content

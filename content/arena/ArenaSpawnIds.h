#pragma once
// The asset ids of the networked templates of the arena: fixed, because every peer must give a spawn
// the same template. The arena items add theirs here.
#include <cstdint>

namespace content {

struct ArenaSpawnIds {
  static constexpr std::uint32_t kPlayer = 1001;
};

}  // namespace content

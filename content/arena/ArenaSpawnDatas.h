#pragma once
// The pooled networked templates of the arena, in the pool's order.
#include <vector>

#include "gameplay/session/NetworkObjectPool.h"

namespace content {

std::vector<gameplay::NetworkObjectPool::SpawnData> ArenaSpawnDatas();

}  // namespace content

#include "content/arena/ArenaSpawnDatas.h"

namespace content {

std::vector<gameplay::NetworkObjectPool::SpawnData> ArenaSpawnDatas() { return {}; }

}  // namespace content

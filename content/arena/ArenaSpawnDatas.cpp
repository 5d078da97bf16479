#include "content/arena/ArenaSpawnDatas.h"

#include "content/arena/ArenaZoneTemplates.h"
#include "content/arena/GroundTemplates.h"
#include "platform/engine/scene/Template.h"

namespace content {

std::vector<gameplay::NetworkObjectPool::SpawnData> ArenaSpawnDatas() {
  DefineGroundTemplates();
  DefineArenaZoneTemplates();
  std::vector<gameplay::NetworkObjectPool::SpawnData> datas;
  for (const char* name : {"dye/ResetBall", "dye/ResetBox", "item/Energy", "stamper/Stamper"}) {
    gameplay::NetworkObjectPool::SpawnData data;
    data.spawnTemplate = engine::Template::Find(name);
    datas.push_back(data);
  }
  return datas;
}

}  // namespace content

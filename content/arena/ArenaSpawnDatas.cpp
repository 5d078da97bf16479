#include "content/arena/ArenaSpawnDatas.h"

#include <string>

#include "content/arena/ArenaItemTemplates.h"
#include "content/arena/ArenaZoneTemplates.h"
#include "content/arena/GroundTemplates.h"
#include "platform/engine/scene/Template.h"

namespace content {

std::vector<gameplay::NetworkObjectPool::SpawnData> ArenaSpawnDatas() {
  DefineGroundTemplates();
  DefineArenaZoneTemplates();
  DefineArenaItemTemplates();
  std::vector<std::string> names = {"dye/ResetBall", "dye/ResetBox", "stamper/Stamper"};
  for (const std::string& name : ArenaItemTemplateNames()) names.push_back(name);
  std::vector<gameplay::NetworkObjectPool::SpawnData> datas;
  for (const std::string& name : names) {
    gameplay::NetworkObjectPool::SpawnData data;
    data.spawnTemplate = engine::Template::Find(name);
    datas.push_back(data);
  }
  return datas;
}

}  // namespace content

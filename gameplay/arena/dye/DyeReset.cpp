#include "gameplay/arena/dye/DyeReset.h"

#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/items/BonusObject.h"
#include "gameplay/arena/items/BonusObjectCache.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/Collider.h"

namespace gameplay {

void DyeReset::OnTriggerBegin(physics::Collider& other) {
  DyeObject::OnTriggerBegin(other);
  if (!isInit || !other.GetNode().CompareTag(TagDefine::bonusPointTag)) return;
  BonusObject* item = BonusObjectCache::Find(other);
  NetworkObjectPool* pool = NetworkObjectPool::Instance();
  if (item != nullptr && pool != nullptr) pool->Recovery(item);
}

}  // namespace gameplay

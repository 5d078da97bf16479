#include "gameplay/arena/items/BonusObjectCache.h"

#include <unordered_map>

#include "gameplay/arena/items/BonusObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/physics/Collider.h"

namespace gameplay {

namespace {

engine::EngineLocal<std::unordered_map<int, engine::Ref<BonusObject>>> cache;

}  // namespace

BonusObject* BonusObjectCache::Find(physics::Collider& collider) {
  engine::Ref<BonusObject>& entry = cache.Get()[collider.GetInstanceID()];
  if (BonusObject* item = entry.Get()) return item;
  BonusObject* item = collider.GetComponentInParent<BonusObject>();
  entry = item;
  return item;
}

void BonusObjectCache::Clear() { cache.Get().clear(); }

}  // namespace gameplay

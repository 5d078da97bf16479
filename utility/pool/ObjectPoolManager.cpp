/*
 * Finds or makes the pool behind a template and takes copies from it. The table maps a template's
 * instance id to its pool, and each copy carries that id as its pool key, so a template and its
 * copies lead to the same pool. GetObject goes through GetObjectPool, which calls
 * CreateNewObjectPool when a template has no live pool.
 */
#include "utility/pool/ObjectPoolManager.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"

namespace utility {
namespace {

const engine::EngineLocal<std::unordered_map<int, engine::Ref<nObjectPool>>> pools;

}  // namespace

std::unordered_map<int, engine::Ref<nObjectPool>>& ObjectPoolManager::PoolDict() { return pools.Get(); }

// Null stands for an unknown key as well as for a pool destroyed since; for a template,
// GetObjectPool then makes a new pool under the same key.
nObjectPool* ObjectPoolManager::FindPool(int poolKey) {
  auto& dict = PoolDict();
  auto it = dict.find(poolKey);
  return it == dict.end() ? nullptr : it->second.Get();
}

nObjectPool* ObjectPoolManager::GetObjectPool(PoolableObject* poolableObject) {
  if (poolableObject == nullptr) return nullptr;
  if (poolableObject->GetNode().GetScene() == nullptr) {
    if (nObjectPool* pool = FindPool(poolableObject->GetInstanceID())) return pool;
    return CreateNewObjectPool(poolableObject, DEFAULT_POOL_SIZE);
  }
  if (nObjectPool* pool = FindPool(poolableObject->poolKey())) return pool;
  engine::Log::Error("[PoolManager] " + poolableObject->GetNode().Name() +
                         " lives in a scene and no pool made it; pools are made from templates only",
                     poolableObject);
  return nullptr;
}

PoolableObject* ObjectPoolManager::GetObject(PoolableObject* poolableObject, engine::Vec3 position,
                                             engine::Quat rotation, engine::Transform* parent) {
  nObjectPool* pool = GetObjectPool(poolableObject);
  return pool != nullptr ? pool->ReUse(position, rotation, parent) : nullptr;
}

nObjectPool* ObjectPoolManager::CreateNewObjectPool(PoolableObject* refIPoolable, int size) {
  if (refIPoolable == nullptr) return nullptr;
  nObjectPool* pool = Instance()->GetNode().AddComponent<nObjectPool>();
  // Has to come before the table entry, since Init sets poolKey() to the template's instance id.
  pool->Init(refIPoolable, size);
  engine::Log::Info("[PoolManager][CreateNewPool] 創建新池: " + std::to_string(pool->poolKey()), pool);
  PoolDict()[pool->poolKey()] = pool;
  return pool;
}

}  // namespace utility

#pragma once
// The registry of PoolableObject pools, one per template, made on first demand as components of the
// manager's node. The table of pools is per engine and outlives the manager's node; a pool that was
// destroyed counts as missing.
#include <unordered_map>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "utility/pool/PoolableObject.h"
#include "utility/pool/nObjectPool.h"
#include "utility/singleton/EngineSingleton.h"

namespace utility {

class ObjectPoolManager : public engine::Cloneable<ObjectPoolManager, EngineSingleton<ObjectPoolManager>> {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  // For a template (an object in no scene) its pool, made when missing; for a copy, the pool that made
  // it. A live scene object that no pool made gets none and an error: pools are never keyed by one.
  static nObjectPool* GetObjectPool(PoolableObject* poolableObject);
  static PoolableObject* GetObject(PoolableObject* poolableObject, engine::Vec3 position, engine::Quat rotation,
                                   engine::Transform* parent = nullptr);
  template <class T>
  static T* GetObject(PoolableObject* poolableObject, engine::Vec3 position, engine::Quat rotation,
                      engine::Transform* parent = nullptr) {
    PoolableObject* copy = GetObject(poolableObject, position, rotation, parent);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }
  static nObjectPool* CreateNewObjectPool(PoolableObject* refIPoolable, int size);

  // The live pool under `poolKey`, or null; logs nothing.
  static nObjectPool* FindPool(int poolKey);
  static std::unordered_map<int, engine::Ref<nObjectPool>>& PoolDict();
};

}  // namespace utility

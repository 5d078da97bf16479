/*
 * Sends an object back to the pool whose key it carries, looked up through ObjectPoolManager at
 * each call; without a live pool the object is only deactivated.
 */
#include "utility/pool/PoolableObject.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "utility/pool/ObjectPoolManager.h"

namespace utility {

bool PoolableObject::RecoverableOrWarn() {
  if (poolKey_ != 0 && ObjectPoolManager::FindPool(poolKey_) != nullptr) return true;
  engine::Log::Warning("[PoolManager] " + GetNode().Name() + " was not made by a pool; it is only deactivated", this);
  GetNode().SetActive(false);
  return false;
}

void PoolableObject::RecoverSelf() {
  if (RecoverableOrWarn()) ObjectPoolManager::FindPool(poolKey_)->Recovery(this);
}

// Without a live pool the object is deactivated at once and the delay plays no part.
void PoolableObject::RecoverSelf(float delay) {
  if (RecoverableOrWarn()) ObjectPoolManager::FindPool(poolKey_)->Recovery(this, delay);
}

}  // namespace utility

#pragma once
// The base of every pooled object: it knows the key of its pool (the instance id of the template it was
// copied from), sends itself back now or after some game time, and has hooks for taking and returning.
#include <cstdint>

#include "utility/pool/TransformCacheBase.h"

namespace utility {

class PoolableObject : public engine::Cloneable<PoolableObject, TransformCacheBase> {
 public:
  PoolableObject() = default;
  PoolableObject(const PoolableObject& other) : Cloneable(other), poolKey_(other.poolKey_) {}

  int poolKey() const { return poolKey_; }
  void SetPoolKey(int key) { poolKey_ = key; }

  // Back to its pool now. An object that no pool made warns and is only deactivated.
  virtual void RecoverSelf();
  // Back after `delay` seconds of scaled game time.
  virtual void RecoverSelf(float delay);
  // After it went back to its pool.
  virtual void OnRecovery() {}
  // After it was taken from its pool and activated.
  virtual void OnReUse() {}

  // Bumped by every hand-out and every return, so that a delayed return can tell whether the copy it
  // meant is still the same use.
  std::uint64_t PoolGeneration() const { return generation_; }
  bool IsIdleInPool() const { return idle_; }

 private:
  friend class nObjectPool;
  bool RecoverableOrWarn();

  int poolKey_ = 0;
  std::uint64_t generation_ = 0;
  bool idle_ = false;
};

}  // namespace utility

#pragma once
// The pool of one PoolableObject template: idle copies in a first-in first-out queue, the copies in use,
// and a root node that holds them. Pools grow on demand and never shrink.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "utility/pool/PoolableObject.h"

namespace utility {

class nObjectPool : public engine::Cloneable<nObjectPool, engine::Behaviour> {
 public:
  nObjectPool() = default;
  // Copies the editor fields; the copy makes its own copies.
  nObjectPool(const nObjectPool& other);

  engine::Ref<engine::Node> poolRoot;
  engine::Ref<PoolableObject> poolableObject;
  int initailSize = 3;
  // Run Init() at the component's creation.
  bool autoInit = false;
  // Whether the root keeps its world placement when put under the pool's node.
  bool stayTransform = true;

  int poolKey() const { return poolKey_; }

  void Init();
  void Init(PoolableObject* obj, int size);
  // The oldest idle copy (or a new one), placed, put under `parent` (null: the top level) keeping its
  // world placement, activated and told OnReUse.
  PoolableObject* ReUse(engine::Vec3 position, engine::Quat rotation, engine::Transform* parent = nullptr);
  template <class T>
  T* ReUse(engine::Vec3 position, engine::Quat rotation, engine::Transform* parent = nullptr) {
    PoolableObject* copy = ReUse(position, rotation, parent);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }
  PoolableObject* NewOne();
  // A copy that is idle already is left alone.
  void Recovery(PoolableObject* obj);
  // After `sec` seconds of game time; dropped if the copy was returned or handed out again meanwhile.
  void Recovery(PoolableObject* obj, float sec);
  // Every copy in use back to the queue, without OnRecovery; a copy destroyed meanwhile is reported.
  void RecoveryAll();
  // Idle copies.
  int Count() const;
  bool isReachPoolMax() const { return Count() == 0; }
  int InUseCount() const { return static_cast<int>(m_pool_using.size()); }

 protected:
  void OnCreate() override;

 private:
  void PutAway(PoolableObject& obj);

  int poolKey_ = 0;
  std::deque<engine::Ref<PoolableObject>> m_pool;
  std::vector<engine::Ref<PoolableObject>> m_pool_using;
};

}  // namespace utility

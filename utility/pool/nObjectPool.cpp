/*
 * Keeps the copies of one PoolableObject template and moves them between the idle queue and the
 * in-use list. Init takes the template's instance id as the pool key, makes the root and fills the
 * queue; ReUse and Recovery then move copies out and back. The idle flag and generation live in
 * the copies themselves, and this class changes them through its friendship with PoolableObject.
 */
#include "utility/pool/nObjectPool.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Transform.h"
#include "utility/pool/PoolCopies.h"
#include "utility/time/Yielders.h"

namespace utility {
namespace {

// The generation is the one the copy had when the return was requested; any hand-out or return
// during the wait raises it, and the request lapses.
engine::Routine DelayedRecovery(nObjectPool* pool, engine::Ref<PoolableObject> obj, std::uint64_t generation,
                                float sec) {
  co_await Yielders::GetWaitForSeconds(sec);
  PoolableObject* copy = obj.Get();
  if (copy != nullptr && copy->PoolGeneration() == generation) pool->Recovery(copy);
}

}  // namespace

nObjectPool::nObjectPool(const nObjectPool& other)
    : Cloneable(other),
      poolableObject(other.poolableObject),
      initailSize(other.initailSize),
      autoInit(other.autoInit),
      stayTransform(other.stayTransform) {}

void nObjectPool::OnCreate() {
  if (autoInit) Init();
}

void nObjectPool::Init() { Init(poolableObject.Get(), initailSize); }

void nObjectPool::Init(PoolableObject* obj, int size) {
  if (obj == nullptr) {
    engine::Log::Error("[PoolManager] a pool needs an object to copy", this);
    return;
  }
  poolableObject = obj;
  initailSize = size;
  poolKey_ = obj->GetInstanceID();
  engine::Node* root = engine::Node::Create("Pool_" + obj->GetNode().Name() + "_" + std::to_string(poolKey_));
  root->GetTransform().SetParent(&GetTransform(), stayTransform);
  poolRoot = root;
  for (int i = 0; i < initailSize; ++i) {
    PoolableObject* copy = NewOne();
    if (copy == nullptr) return;
    PutAway(*copy);
  }
}

PoolableObject* nObjectPool::NewOne() {
  PoolableObject* source = poolableObject.Get();
  if (source == nullptr) return nullptr;
  engine::Node* root = poolRoot.Get();
  PoolableObject* copy = CopyComponentNode(*source, root != nullptr ? &root->GetTransform() : nullptr);
  // The copy constructor takes over the template's own key, which need not be this pool's, so the
  // key is set here. RecoverSelf finds the pool by it.
  if (copy != nullptr) copy->SetPoolKey(poolKey_);
  return copy;
}

void nObjectPool::PutAway(PoolableObject& obj) {
  // Marked idle before deactivation, so that a Recovery reached from SetActive returns early
  // instead of queueing the copy twice.
  obj.idle_ = true;
  ++obj.generation_;
  m_pool.push_back(&obj);
  obj.GetNode().SetActive(false);
  if (engine::Node* root = poolRoot.Get()) obj.GetTransform().SetParent(&root->GetTransform(), true);
}

PoolableObject* nObjectPool::ReUse(engine::Vec3 position, engine::Quat rotation, engine::Transform* parent) {
  PoolableObject* copy = nullptr;
  // Skips entries whose copy was destroyed; an empty queue leads to NewOne, so the initial size is
  // no upper limit.
  while (copy == nullptr && !m_pool.empty()) {
    PoolableObject* front = m_pool.front().Get();
    m_pool.pop_front();
    if (front != nullptr && front->idle_) copy = front;
  }
  if (copy == nullptr) copy = NewOne();
  if (copy == nullptr) return nullptr;
  copy->idle_ = false;
  ++copy->generation_;
  engine::Transform& t = copy->GetTransform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  t.SetParent(parent, true);
  copy->GetNode().SetActive(true);
  // Listed before OnReUse runs, so that a hook that returns the copy at once finds its entry here
  // to erase.
  m_pool_using.push_back(copy);
  copy->OnReUse();
  return copy;
}

void nObjectPool::Recovery(PoolableObject* obj) {
  if (obj == nullptr || obj->IsDestroyed() || obj->idle_) return;
  PutAway(*obj);
  std::erase(m_pool_using, engine::Ref<PoolableObject>(obj));
  // Runs last, when the copy is idle and off the in-use list; another Recovery from within the
  // hook does nothing.
  obj->OnRecovery();
}

void nObjectPool::Recovery(PoolableObject* obj, float sec) {
  if (obj == nullptr || obj->IsDestroyed()) return;
  StartRoutine(DelayedRecovery(this, engine::Ref<PoolableObject>(obj), obj->generation_, sec));
}

void nObjectPool::RecoveryAll() {
  std::vector<engine::Ref<PoolableObject>> inUse;
  // The loop works on its own list, so changes to m_pool_using during deactivation do not touch
  // it.
  inUse.swap(m_pool_using);
  const std::string rootName = poolRoot ? poolRoot->Name() : Name();
  for (const engine::Ref<PoolableObject>& ref : inUse) {
    if (PoolableObject* copy = ref.Get()) {
      if (!copy->idle_) PutAway(*copy);
    } else {
      engine::Log::Warning(rootName + " 池內物件發生未回收就被刪除的情況", this);
    }
  }
}

int nObjectPool::Count() const {
  // The queue can still hold references to destroyed copies, so its size alone could be too high.
  return static_cast<int>(std::count_if(m_pool.begin(), m_pool.end(),
                                        [](const engine::Ref<PoolableObject>& r) { return r && r->IsIdleInPool(); }));
}

}  // namespace utility

#include "utility/pool/ObjectPool.h"

#include <algorithm>
#include <functional>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Transform.h"
#include "utility/time/Yielders.h"

namespace utility {
namespace {

// The reference is tested first: the predicate looks the node up by its raw address, which means
// something only while the node exists.
engine::Routine DelayedRecovery(ObjectPool* pool, engine::Ref<engine::Node> node, float sec,
                                std::function<bool()> stillSameUse) {
  co_await Yielders::GetWaitForSeconds(sec);
  if (node && stillSameUse()) pool->Recovery(node.Get());
}

}  // namespace

ObjectPool::ObjectPool(const ObjectPool& other)
    : Cloneable(other),
      poolTemplate(other.poolTemplate),
      initailSize(other.initailSize),
      autoInit(other.autoInit),
      stayTransform(other.stayTransform) {}

void ObjectPool::OnCreate() {
  if (autoInit) Init();
}

void ObjectPool::Init() { Init(poolTemplate.Get(), initailSize); }

void ObjectPool::Init(engine::Node* templateNode, int size) {
  if (templateNode == nullptr) {
    engine::Log::Error("[ObjectPool] a pool needs a node to copy", this);
    return;
  }
  poolTemplate = templateNode;
  initailSize = size;
  engine::Node* root = engine::Node::Create("Pool_" + templateNode->Name());
  root->GetTransform().SetParent(&GetTransform(), stayTransform);
  poolRoot = root;
  for (int i = 0; i < initailSize; ++i) {
    if (NewOne() == nullptr) return;
    PutAway(copies_.back());
  }
}

// Callers rule out null first, because the reference of a destroyed copy also yields null and
// would match.
ObjectPool::Copy* ObjectPool::Find(const engine::Node* node) {
  for (Copy& c : copies_) {
    if (c.node.Get() == node) return &c;
  }
  return nullptr;
}

engine::Node* ObjectPool::NewOne() {
  engine::Node* source = poolTemplate.Get();
  if (source == nullptr) return nullptr;
  engine::Node* root = poolRoot.Get();
  engine::Node* copy = engine::Instantiate(*source, root != nullptr ? &root->GetTransform() : nullptr);
  copies_.push_back({engine::Ref<engine::Node>(copy), 0, false});
  return copy;
}

void ObjectPool::PutAway(Copy& copy) {
  // Set before SetActive, so that a Recovery of this node reached from its deactivation stops at
  // the idle test and does not queue it twice.
  copy.idle = true;
  ++copy.generation;
  engine::Node* node = copy.node.Get();
  m_pool.push_back(copy.node);
  node->SetActive(false);
  if (engine::Node* root = poolRoot.Get()) node->GetTransform().SetParent(&root->GetTransform(), true);
}

engine::Node* ObjectPool::ReUse(engine::Vec3 position, engine::Quat rotation) {
  Copy* copy = nullptr;
  // Entries whose node was destroyed are dropped on the way to the first live idle copy.
  while (copy == nullptr && !m_pool.empty()) {
    engine::Node* front = m_pool.front().Get();
    m_pool.pop_front();
    Copy* found = front != nullptr ? Find(front) : nullptr;
    if (found != nullptr && found->idle) copy = found;
  }
  if (copy == nullptr) {
    if (NewOne() == nullptr) return nullptr;
    copy = &copies_.back();
  }
  copy->idle = false;
  ++copy->generation;
  engine::Node* node = copy->node.Get();
  // Placed before activation, so that code run by SetActive already sees the new pose.
  node->GetTransform().SetPosition(position);
  node->GetTransform().SetRotation(rotation);
  node->SetActive(true);
  m_pool_using.push_back(copy->node);
  return node;
}

void ObjectPool::Recovery(engine::Node* node) {
  if (node == nullptr || node->IsDestroyed()) return;
  Copy* copy = Find(node);
  if (copy == nullptr) {
    // A node from elsewhere joins the pool as one more idle copy.
    engine::Log::Debug("[ObjectPool] " + node->Name() + " was not made by this pool; queued as one of its copies",
                       this);
    copies_.push_back({engine::Ref<engine::Node>(node), 0, false});
    copy = &copies_.back();
  }
  if (copy->idle) return;
  PutAway(*copy);
  std::erase(m_pool_using, engine::Ref<engine::Node>(node));
}

void ObjectPool::Recovery(engine::Node* node, float sec) {
  Copy* copy = node != nullptr ? Find(node) : nullptr;
  if (copy == nullptr) return;
  // For example, a copy made by Init has generation 1, and 2 once handed out. A delayed return
  // requested then remembers 2; if the copy goes back early it has 3, and the delayed return is
  // dropped.
  const std::uint64_t generation = copy->generation;
  StartRoutine(DelayedRecovery(this, engine::Ref<engine::Node>(node), sec, [this, node, generation] {
    Copy* c = Find(node);
    return c != nullptr && c->generation == generation;
  }));
}

void ObjectPool::RecoveryAll() {
  std::vector<engine::Ref<engine::Node>> inUse;
  // Swapped out first, so that changes to m_pool_using while copies are deactivated cannot disturb
  // the loop.
  inUse.swap(m_pool_using);
  const std::string rootName = poolRoot ? poolRoot->Name() : Name();
  for (const engine::Ref<engine::Node>& ref : inUse) {
    if (engine::Node* node = ref.Get()) {
      Copy* copy = Find(node);
      if (copy != nullptr && !copy->idle) PutAway(*copy);
    } else {
      engine::Log::Warning(rootName + " 池內物件發生未回收就被刪除的情況", this);
    }
  }
}

int ObjectPool::Count() const {
  // Destroyed copies keep their record, so the node is tested as well as the flag.
  int n = 0;
  for (const Copy& c : copies_) {
    if (c.idle && c.node) ++n;
  }
  return n;
}

}  // namespace utility

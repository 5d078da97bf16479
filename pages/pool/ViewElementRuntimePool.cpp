#include "pages/pool/ViewElementRuntimePool.h"

#include <algorithm>

#include "pages/controller/PageSystemLog.h"
#include "pages/element/ViewElement.h"
#include "pages/pool/ViewElementPool.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"

namespace pages {

void ViewElementRuntimePool::Init(ViewElementPool* root) {
  _hierachyPool = root;
  init_ = true;
}

ViewElement* ViewElementRuntimePool::MakeInstance(ViewElement& template_) {
  engine::Transform* parent = _hierachyPool ? &_hierachyPool->GetTransform() : &GetTransform();
  engine::Node* node = engine::Instantiate(template_.GetNode(), parent);
  node->SetName(template_.GetNode().Name());
  node->SetActive(false);
  ViewElement* instance = node->GetComponent<ViewElement>();
  if (instance != nullptr) instance->PoolKey = template_.GetInstanceID();
  return instance;
}

ViewElement* ViewElementRuntimePool::PopLive(std::deque<engine::Ref<ViewElement>>& queue) {
  while (!queue.empty()) {
    ViewElement* element = queue.front().Get();
    queue.pop_front();
    if (element != nullptr && !element->IsDestroyQueued()) return element;
  }
  return nullptr;
}

ViewElement* ViewElementRuntimePool::PrewarmUniqueViewElement(ViewElement* template_) {
  if (template_ == nullptr || !template_->IsUnique) {
    PageSystemLog::LogWarning("The ViewElement trying to Prewarm is not an unique ViewElement", template_);
    return nullptr;
  }
  engine::Ref<ViewElement>& slot = uniqueVeDicts[template_->GetInstanceID()];
  if (slot) {
    PageSystemLog::LogWarning("ViewElement " + template_->GetNode().Name() + " has been prewarmed", template_);
    return slot.Get();
  }
  slot = MakeInstance(*template_);
  return slot.Get();
}

ViewElement* ViewElementRuntimePool::RequestViewElement(ViewElement* template_) {
  if (template_ == nullptr) return nullptr;
  const int key = template_->GetInstanceID();
  ViewElement* instance = nullptr;
  if (template_->IsUnique) {
    engine::Ref<ViewElement>& slot = uniqueVeDicts[key];
    if (!slot) slot = MakeInstance(*template_);
    instance = slot.Get();
  } else {
    instance = PopLive(veDicts[key]);
    if (instance == nullptr) instance = MakeInstance(*template_);
  }
  if (instance != nullptr) instance->PoolKey = key;
  return instance;
}

void ViewElementRuntimePool::QueueViewElementToRecovery(ViewElement* element) {
  if (element == nullptr) return;
  if (_hierachyPool) element->GetTransform().SetParent(&_hierachyPool->GetTransform(), true);
  if (element->IsUnique) {
    RecoveryViewElement(element);
    return;
  }
  for (const auto& queued : recycleQueue_) {
    if (queued.Get() == element) return;
  }
  recycleQueue_.emplace_back(element);
}

void ViewElementRuntimePool::RecoveryViewElement(ViewElement* element) {
  if (element == nullptr) return;
  if (element->IsUnique) {
    element->GetNode().SetActive(false);
    return;
  }
  auto it = veDicts.find(element->PoolKey);
  if (it == veDicts.end()) {
    PageSystemLog::LogWarning("Cannot find pool of ViewElement " + element->GetNode().Name() + ", Destroy directly.", element);
    engine::Destroy(&element->GetNode());
    return;
  }
  element->GetNode().SetActive(false);
  it->second.emplace_back(element);
}

engine::RoutineHandle ViewElementRuntimePool::RecoveryQueuedViewElement(bool force) {
  return StartRoutine(RecoveryQueuedViewElementRunner(force));
}

engine::Routine ViewElementRuntimePool::RecoveryQueuedViewElementRunner(bool force) {
  const std::size_t batch = force ? recycleQueue_.size() : static_cast<std::size_t>(maxRecoveryPerFrame);
  while (!recycleQueue_.empty()) {
    for (std::size_t i = 0; i < batch && !recycleQueue_.empty(); ++i) {
      ViewElement* element = recycleQueue_.front().Get();
      recycleQueue_.pop_front();
      if (element != nullptr && !element->IsDestroyQueued()) RecoveryViewElement(element);
    }
    co_await engine::NextFrame{};
  }
}

std::size_t ViewElementRuntimePool::IdleCount(const ViewElement* template_) const {
  if (template_ == nullptr) return 0;
  auto it = veDicts.find(template_->GetInstanceID());
  if (it == veDicts.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(), [](const engine::Ref<ViewElement>& e) {
    return e && !e->IsDestroyQueued();
  }));
}

}  // namespace pages

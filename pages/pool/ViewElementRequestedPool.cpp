#include "pages/pool/ViewElementRequestedPool.h"

#include <map>
#include <memory>

#include "pages/element/ViewElement.h"
#include "pages/pool/QueueExtension.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/loop/EngineLocal.h"

namespace pages {
namespace {

const engine::EngineLocal<std::map<int, std::unique_ptr<ViewElementRequestedPool>>> gRequestPoolCache;

}  // namespace

ViewElementRequestedPool::ViewElementRequestedPool(ViewElement* template_) : templateElement(template_) {}

ViewElementRequestedPool::ViewElementRequestedPool(ViewElement* template_, RecoveryAction action)
    : templateElement(template_), recoveryAction(std::move(action)) {}

ViewElementRequestedPool& ViewElementRequestedPool::GetPool(ViewElement* template_) {
  auto& cache = gRequestPoolCache.Get();
  const int key = template_ != nullptr ? template_->GetInstanceID() : 0;
  std::unique_ptr<ViewElementRequestedPool>& pool = cache[key];
  if (!pool) pool = std::make_unique<ViewElementRequestedPool>(template_);
  return *pool;
}

ViewElementRuntimePool* ViewElementRequestedPool::runtimePool() const { return ViewElement::shared().runtimePool.Get(); }

ViewElement* ViewElementRequestedPool::Request(engine::Transform* root) {
  ViewElementRuntimePool* pool = runtimePool();
  if (pool == nullptr || !templateElement) return nullptr;
  ViewElement* element = pool->RequestViewElement(templateElement.Get());
  element->ChangePage(true, root, nullptr, 0, 0.0f, 0.0f, false, false);
  viewElementQueue.emplace_back(element);
  return element;
}

void ViewElementRequestedPool::Recovery(ViewElement* element, bool ignoreTransition) {
  if (element == nullptr) return;
  QueueExtension::Remove(viewElementQueue, engine::Ref<ViewElement>(element));
  element->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, ignoreTransition, false);
  if (recoveryAction) recoveryAction(*element);
}

void ViewElementRequestedPool::RecoveryAll(bool ignoreTransition) {
  while (!viewElementQueue.empty()) {
    ViewElement* element = viewElementQueue.front().Get();
    if (element == nullptr) {
      viewElementQueue.pop_front();
      continue;
    }
    Recovery(element, ignoreTransition);
  }
}

engine::RoutineHandle ViewElementRequestedPool::RecoveryQueuedItems() {
  ViewElementRuntimePool* pool = runtimePool();
  return pool == nullptr ? engine::RoutineHandle() : pool->RecoveryQueuedViewElement(true);
}

}  // namespace pages

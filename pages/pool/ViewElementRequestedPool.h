#pragma once
// A game-side pool over one element template: shows elements under a given root and takes one or all
// of them back. Shared pools per template come from GetPool.
#include <deque>
#include <functional>

#include "pages/element/ViewElement.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/RoutineHandle.h"

namespace engine {
class Transform;
}

namespace pages {

class ViewElementRuntimePool;

class ViewElementRequestedPool {
 public:
  using RecoveryAction = std::function<void(ViewElement&)>;

  explicit ViewElementRequestedPool(ViewElement* template_);
  ViewElementRequestedPool(ViewElement* template_, RecoveryAction recoveryAction);

  // The shared pool of the template on the current engine, made on first use.
  static ViewElementRequestedPool& GetPool(ViewElement* template_);

  ViewElement* Request(engine::Transform* root);
  template <class T>
  T* Request(engine::Transform* root) {
    ViewElement* element = Request(root);
    return element == nullptr ? nullptr : element->GetComponent<T>();
  }
  void Recovery(ViewElement* element, bool ignoreTransition = true);
  void RecoveryAll(bool ignoreTransition = true);
  engine::RoutineHandle RecoveryQueuedItems();
  int GetCurrentInUseViewElementCount() const { return static_cast<int>(viewElementQueue.size()); }

  ViewElementRuntimePool* runtimePool() const;
  ViewElement* template_() const { return templateElement.Get(); }

 private:
  std::deque<engine::Ref<ViewElement>> viewElementQueue;
  engine::Ref<ViewElement> templateElement;
  RecoveryAction recoveryAction;
};

}  // namespace pages

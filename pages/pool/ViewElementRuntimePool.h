#pragma once
// The controller's pool of element instances: one per unique template, a queue of idle ones per other
// template (keyed by the instance id of the template root's ViewElement), and the finished elements
// waiting to be taken back a few per frame.
#include <deque>
#include <unordered_map>

#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Behaviour.h"

namespace pages {

class ViewElement;
class ViewElementPool;

class ViewElementRuntimePool : public engine::Cloneable<ViewElementRuntimePool, engine::Behaviour> {
 public:
  static constexpr int maxRecoveryPerFrame = 5;

  ViewElementRuntimePool() = default;
  // A copy starts empty.
  ViewElementRuntimePool(const ViewElementRuntimePool& other) : Cloneable(other) {}

  void Init(ViewElementPool* root);
  bool init() const { return init_; }

  ViewElement* PrewarmUniqueViewElement(ViewElement* template_);
  ViewElement* RequestViewElement(ViewElement* template_);
  void QueueViewElementToRecovery(ViewElement* element);
  void RecoveryViewElement(ViewElement* element);
  // Starts the recovery runner on this component; page changes wait for it.
  engine::RoutineHandle RecoveryQueuedViewElement(bool force = false);
  engine::Routine RecoveryQueuedViewElementRunner(bool force);

  const std::deque<engine::Ref<ViewElement>>& recycleQueue() const { return recycleQueue_; }
  // Idle instances of a template (none when it has no queue yet).
  std::size_t IdleCount(const ViewElement* template_) const;

 private:
  ViewElement* MakeInstance(ViewElement& template_);
  // The oldest live entry; dead ones are dropped.
  static ViewElement* PopLive(std::deque<engine::Ref<ViewElement>>& queue);

  bool init_ = false;
  engine::Ref<ViewElementPool> _hierachyPool;
  std::unordered_map<int, std::deque<engine::Ref<ViewElement>>> veDicts;
  std::unordered_map<int, engine::Ref<ViewElement>> uniqueVeDicts;
  std::deque<engine::Ref<ViewElement>> recycleQueue_;
};

}  // namespace pages

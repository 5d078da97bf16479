/*
 * Keeps one mutex-guarded list of actions per engine; posting appends to it and taking empties it
 * in one step.
 */
#include "platform/engine/loop/MainThreadQueue.h"

#include <utility>

#include "platform/engine/loop/EngineLocal.h"

namespace engine {
namespace {

struct QueueSlot {
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
};

}  // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::Of(Engine& engine) {
  static const EngineLocal<QueueSlot> slot;
  return slot.Get(engine).queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

std::vector<std::function<void()>> MainThreadQueue::TakeAll() {
  std::lock_guard lock(mutex_);
  // Swapping the list out means the actions run after the lock is released, so an action may
  // itself post without deadlock.
  return std::exchange(actions_, {});
}

std::size_t MainThreadQueue::Size() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

}  // namespace engine

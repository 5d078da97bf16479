#include "utility/dispatch/EngineMainThreadDispatcher.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/routine/Wait.h"

namespace utility {
namespace {

// The dispatcher running its queue right now (main thread only).
thread_local EngineMainThreadDispatcher* draining = nullptr;

engine::Routine RunThenWaitAFrame(std::function<void()> action) {
  action();
  co_await engine::NextFrame{};
}

std::shared_ptr<engine::MainThreadQueue> QueueOfOwner(const engine::Object& object) {
  return object.OwnerEngine() != nullptr ? engine::MainThreadQueue::Of(*object.OwnerEngine()) : nullptr;
}

}  // namespace

EngineMainThreadDispatcher::EngineMainThreadDispatcher() : queue_(QueueOfOwner(*this)) {}

EngineMainThreadDispatcher::EngineMainThreadDispatcher(const EngineMainThreadDispatcher& other)
    : Cloneable(other), queue_(QueueOfOwner(*this)) {}

std::shared_ptr<engine::MainThreadQueue> EngineMainThreadDispatcher::QueueOf(engine::Engine& engine) {
  return engine::MainThreadQueue::Of(engine);
}

void EngineMainThreadDispatcher::Enqueue(engine::MainThreadQueue& queue, engine::Routine routine) {
  // Tasks cannot be copied; the action owns this one until it runs. Nothing engine-side is touched here,
  // since this may be another thread.
  auto owned = std::make_shared<engine::Routine>(std::move(routine));
  queue.Post([owned] { draining->StartRoutine(std::move(*owned)); });
}

void EngineMainThreadDispatcher::Enqueue(engine::MainThreadQueue& queue, std::function<void()> action) {
  Enqueue(queue, RunThenWaitAFrame(std::move(action)));
}

void EngineMainThreadDispatcher::Enqueue(engine::Routine routine) {
  if (queue_ == nullptr) {
    engine::Log::Error("EngineMainThreadDispatcher: it belongs to no engine; nothing queued");
    return;
  }
  Enqueue(*queue_, std::move(routine));
}

void EngineMainThreadDispatcher::Enqueue(std::function<void()> action) { Enqueue(RunThenWaitAFrame(std::move(action))); }

void EngineMainThreadDispatcher::OnFrame() {
  if (queue_ == nullptr) return;
  // Taken out first and run without the lock: an action may queue more, which run next frame.
  EngineMainThreadDispatcher* outer = draining;
  draining = this;
  for (std::function<void()>& action : queue_->TakeAll()) {
    try {
      action();
    } catch (...) {
      engine::Log::Exception(std::current_exception(), this);
    }
  }
  draining = outer;
}

}  // namespace utility

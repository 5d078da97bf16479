#pragma once
// Runs on the main thread, once per frame, the actions queued from any thread to its engine world's
// main-thread queue. The queue belongs to the world and outlives dispatchers: actions queued while there
// is none wait for one. Place it on a scene node (nothing creates it).
#include <functional>
#include <memory>

#include "platform/engine/loop/MainThreadQueue.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Behaviour.h"

namespace utility {

class EngineMainThreadDispatcher : public engine::Cloneable<EngineMainThreadDispatcher, engine::Behaviour> {
 public:
  EngineMainThreadDispatcher();
  EngineMainThreadDispatcher(const EngineMainThreadDispatcher& other);

  // Any thread: the routine starts on the main thread, on the dispatcher that runs the queue.
  void Enqueue(engine::Routine routine);
  // Any thread: the action runs in the first step of a routine that ends one frame later.
  void Enqueue(std::function<void()> action);

  // The world's queue: take it on the main thread, then post from anywhere, with or without a dispatcher.
  static std::shared_ptr<engine::MainThreadQueue> QueueOf(engine::Engine& engine);
  static void Enqueue(engine::MainThreadQueue& queue, engine::Routine routine);
  static void Enqueue(engine::MainThreadQueue& queue, std::function<void()> action);

 protected:
  void OnFrame() override;

 private:
  std::shared_ptr<engine::MainThreadQueue> queue_;
};

}  // namespace utility

#pragma once
// Work posted to an engine's main thread from any thread: actions wait here, in the order posted, until
// something on the main thread takes them (the utility library's dispatcher, once per frame). One queue
// per engine world; take the shared handle on the main thread, then post from anywhere.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Engine;

class MainThreadQueue {
 public:
  // The engine's queue, made on first ask (main thread only).
  static std::shared_ptr<MainThreadQueue> Of(Engine& engine);

  void Post(std::function<void()> action);
  // Everything posted so far, oldest first; the queue is empty after.
  std::vector<std::function<void()>> TakeAll();
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
};

}  // namespace engine

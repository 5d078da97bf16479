#pragma once
// The network worker: one background thread that runs posted jobs in order (host-name resolution).
// Jobs touch no engine object; they hand results back through their own shared state.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace net {

class NetWorker {
 public:
  NetWorker() = default;
  // Waits for the running job, drops the others.
  ~NetWorker();
  NetWorker(const NetWorker&) = delete;
  NetWorker& operator=(const NetWorker&) = delete;

  // Starts the thread on first use.
  void Post(std::function<void()> job);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace net

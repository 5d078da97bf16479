/*
 * Runs posted jobs one after another on a single thread, started by the first Post.
 */
#include "platform/net/transport/NetWorker.h"

namespace net {

NetWorker::~NetWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Jobs not yet started are dropped; one that is running is waited for by the join.
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void NetWorker::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void NetWorker::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs unlocked, so Post does not wait for a slow job.
    try {
      job();
    } catch (...) {
      // A job reports through its own state; nothing may escape the thread.
    }
  }
}

}  // namespace net

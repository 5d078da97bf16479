/*
 * Queues HTTP requests onto one worker thread and caps how many wait or run. Get reserves a slot,
 * records the request weakly and posts a job, which runs it and gives the slot back. The counter
 * and list sit in a shared block that every job co-owns, under one mutex.
 */
#include "platform/net/web/WebRequestWorker.h"

namespace net {

WebRequestWorker::WebRequestWorker() : count_(std::make_shared<Count>()), worker_(std::make_unique<NetWorker>()) {}

WebRequestWorker::~WebRequestWorker() {
  std::vector<std::shared_ptr<WebRequest>> live;
  {
    std::lock_guard lock(count_->mutex);
    for (const auto& weak : count_->live) {
      if (auto request = weak.lock()) live.push_back(std::move(request));
    }
  }
  // Done outside the lock, which a finishing job also takes, and before the reset, so the join
  // need not wait out a running request.
  for (const auto& request : live) request->Abandon();
  worker_.reset();
}

std::shared_ptr<WebRequest> WebRequestWorker::Get(WebRequestOptions options) {
  {
    std::lock_guard lock(count_->mutex);
    if (count_->queued >= kQueueLimit) return nullptr;
    ++count_->queued;
  }
  auto request = std::make_shared<WebRequest>(std::move(options));
  {
    std::lock_guard lock(count_->mutex);
    std::erase_if(count_->live, [](const std::weak_ptr<WebRequest>& weak) { return weak.expired(); });
    count_->live.push_back(request);
  }
  // The job holds the request weakly: one that nobody holds any more is skipped.
  worker_->Post([weak = std::weak_ptr<WebRequest>(request), count = count_] {
    if (auto running = weak.lock()) running->Run();
    std::lock_guard lock(count->mutex);
    --count->queued;
  });
  return request;
}

std::size_t WebRequestWorker::Queued() const {
  std::lock_guard lock(count_->mutex);
  return count_->queued;
}

}  // namespace net

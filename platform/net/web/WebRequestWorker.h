#pragma once
// The network worker of the HTTP requests: one thread, at most 8 requests waiting or running.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/transport/NetWorker.h"
#include "platform/net/web/WebRequest.h"

namespace net {

class WebRequestWorker {
 public:
  static constexpr std::size_t kQueueLimit = 8;

  WebRequestWorker();
  // Abandons every request (stopping the running one) and joins the worker.
  ~WebRequestWorker();
  WebRequestWorker(const WebRequestWorker&) = delete;
  WebRequestWorker& operator=(const WebRequestWorker&) = delete;

  // None when 8 requests are already waiting or running.
  std::shared_ptr<WebRequest> Get(WebRequestOptions options);
  std::size_t Queued() const;

 private:
  struct Count {
    std::mutex mutex;
    std::size_t queued = 0;
    std::vector<std::weak_ptr<WebRequest>> live;
  };
  std::shared_ptr<Count> count_;
  std::unique_ptr<NetWorker> worker_;
};

}  // namespace net

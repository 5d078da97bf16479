#pragma once
// One HTTP GET run by a WebRequestWorker. The owner polls it from the main thread; the worker writes
// it once, when the request ends. Abandoning stops its client and discards whatever comes.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/net/web/WebRequestOptions.h"

namespace httplib {
class Client;
}

namespace net {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest {
 public:
  explicit WebRequest(WebRequestOptions options) : options_(std::move(options)) {}
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  WebRequestResult Result() const;
  bool Done() const { return Result() != WebRequestResult::InProgress; }
  bool Abandoned() const { return abandoned_; }
  // Valid once Done().
  int Status() const;
  std::string Body() const;
  std::string Error() const;
  // The value that options.process made, as T.
  template <class T>
  std::shared_ptr<T> Value() const {
    std::lock_guard lock(mutex_);
    return std::static_pointer_cast<T>(value_);
  }

  void Abandon();

 private:
  friend class WebRequestWorker;
  void Run();
  void Finish(WebRequestResult result, int status, std::string body, std::string error, std::shared_ptr<void> value);

  const WebRequestOptions options_;
  mutable std::mutex mutex_;
  WebRequestResult result_ = WebRequestResult::InProgress;
  int status_ = 0;
  std::string body_;
  std::string error_;
  std::shared_ptr<void> value_;
  httplib::Client* client_ = nullptr;  // while the worker runs it, under mutex_
  std::atomic<bool> abandoned_{false};
};

}  // namespace net

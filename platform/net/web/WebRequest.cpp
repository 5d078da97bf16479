/*
 * Performs one blocking HTTP GET in Run and publishes its outcome through Finish, while other
 * threads read copies through the locked getters. Abandon may come from another thread: it sets a
 * flag that Run and Finish test, and stops a request in flight. The outcome fields change together
 * under one lock.
 */
#include "platform/net/web/WebRequest.h"

#include <httplib.h>

#include <chrono>
#include <cmath>

namespace net {

namespace {

std::chrono::microseconds Micros(double seconds) {
  // Written as a negation so that NaN is caught too. Zero, negative and NaN become 1,000
  // microseconds; 2.5 gives 2,500,000.
  if (!(seconds > 0.0)) seconds = 0.001;
  return std::chrono::microseconds(static_cast<long long>(std::llround(seconds * 1e6)));
}

}  // namespace

WebRequestResult WebRequest::Result() const {
  std::lock_guard lock(mutex_);
  return result_;
}

int WebRequest::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string WebRequest::Body() const {
  std::lock_guard lock(mutex_);
  return body_;
}

std::string WebRequest::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void WebRequest::Abandon() {
  // Set before locking: Run tests it under the same lock before storing client_, so either Run
  // sees the flag or the pointer is there to stop.
  abandoned_ = true;
  std::lock_guard lock(mutex_);
  if (client_ != nullptr) client_->stop();
}

void WebRequest::Finish(WebRequestResult result, int status, std::string body, std::string error,
                        std::shared_ptr<void> value) {
  std::lock_guard lock(mutex_);
  // Points to a local of Run, so once it is set each return from Run must pass through here first.
  client_ = nullptr;
  if (abandoned_) return;  // nobody reads it; keep InProgress
  result_ = result;
  status_ = status;
  body_ = std::move(body);
  error_ = std::move(error);
  value_ = std::move(value);
}

void WebRequest::Run() {
  if (abandoned_) return;
  httplib::Client client(options_.host, options_.port);
  client.set_connection_timeout(Micros(options_.connectTimeout));
  client.set_read_timeout(Micros(options_.readTimeout));
  client.set_write_timeout(Micros(options_.readTimeout));
  // A redirect is therefore reported as a ProtocolError with its 3xx status.
  client.set_follow_location(false);
  client.set_keep_alive(false);
  {
    std::lock_guard lock(mutex_);
    if (abandoned_) return;
    client_ = &client;
  }
  httplib::Headers headers;
  for (const auto& [name, value] : options_.headers) headers.emplace(name, value);
  std::string body;
  bool tooLong = false;
  int status = 0;
  auto result = client.Get(
      options_.path, headers,
      [&](const httplib::Response& response) {
        status = response.status;
        return true;
      },
      [&](const char* data, std::size_t length) {
        // Tested before appending, so body stays within the limit; returning false cancels the
        // transfer.
        if (body.size() + length > options_.maxBodyBytes) {
          tooLong = true;
          return false;
        }
        body.append(data, length);
        return true;
      });
  // Comes first, since the cancelled transfer also yields no result and would pass for a
  // connection error.
  if (tooLong) {
    Finish(WebRequestResult::DataProcessingError, status, {}, "body longer than " +
           std::to_string(options_.maxBodyBytes) + " bytes", nullptr);
    return;
  }
  if (!result) {
    Finish(WebRequestResult::ConnectionError, 0, {}, httplib::to_string(result.error()), nullptr);
    return;
  }
  status = result->status;
  if (status < 200 || status > 299) {
    Finish(WebRequestResult::ProtocolError, status, std::move(body), "HTTP status " + std::to_string(status), nullptr);
    return;
  }
  std::shared_ptr<void> value;
  if (options_.process) {
    std::string error;
    try {
      value = options_.process(body, error);
    } catch (const std::exception& e) {
      error = e.what();
      value = nullptr;
    }
    // Null counts as failure even without an error text; status and body stay readable.
    if (!value) {
      Finish(WebRequestResult::DataProcessingError, status, std::move(body),
             error.empty() ? std::string("the body could not be processed") : error, nullptr);
      return;
    }
  }
  Finish(WebRequestResult::Success, status, std::move(body), {}, std::move(value));
}

}  // namespace net

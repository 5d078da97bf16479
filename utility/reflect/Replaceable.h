#pragma once
// A shared object behind a lock that any thread may read or replace.
#include <memory>
#include <mutex>
#include <utility>

namespace utility {

template <class T>
class Replaceable {
 public:
  explicit Replaceable(std::shared_ptr<T> initial) : value_(std::move(initial)) {}
  std::shared_ptr<T> Get() {
    std::lock_guard<std::mutex> lock(mutex_);
    return value_;
  }
  void Set(std::shared_ptr<T> value) {
    std::lock_guard<std::mutex> lock(mutex_);
    value_ = std::move(value);
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<T> value_;
};

}  // namespace utility

#pragma once
// A stack that forgets its oldest entries beyond a size limit. Enumeration runs from the top (newest)
// to the bottom (oldest).
#include <cstddef>
#include <list>
#include <utility>

#include "platform/engine/core/Error.h"

namespace utility {

template <class T>
class FixedSizeStack {
 public:
  // maxSize must be at least 1.
  explicit FixedSizeStack(int maxSize) : limit_(maxSize) {
    if (maxSize < 1) throw engine::Error("The size of a FixedSizeStack must be at least 1");
  }

  void Push(T value) {
    if (static_cast<int>(list_.size()) == limit_) list_.pop_back();
    list_.push_front(std::move(value));
  }
  T Pop() {
    CheckNotEmpty();
    T top = std::move(list_.front());
    list_.pop_front();
    return top;
  }
  const T& Peek() const {
    CheckNotEmpty();
    return list_.front();
  }
  void Clear() { list_.clear(); }
  int Count() const { return static_cast<int>(list_.size()); }
  bool IsTop(const T& value) const { return !list_.empty() && list_.front() == value; }
  bool Contains(const T& value) const {
    for (const T& v : list_) {
      if (v == value) return true;
    }
    return false;
  }

  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  void CheckNotEmpty() const {
    if (list_.empty()) throw engine::Error("The Stack is empty");
  }

  int limit_;
  std::list<T> list_;
};

}  // namespace utility

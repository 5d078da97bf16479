#pragma once
// The base of plain objects of which one instance is wanted: made with T's default constructor on first
// access, under a lock taken on every access, and kept for the process.
#include <memory>
#include <mutex>

namespace utility {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    static std::unique_ptr<T> instance;
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

 protected:
  Singleton() = default;

 private:
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }
};

}  // namespace utility

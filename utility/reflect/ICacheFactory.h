#pragma once
// Makes the cached value of a key; replaceable, so tests and tools can count or wrap creations.
#include <memory>

namespace utility {

template <class K, class V>
class ICacheFactory {
 public:
  virtual ~ICacheFactory() = default;
  virtual std::shared_ptr<V> Create(const K& key) = 0;
};

}  // namespace utility

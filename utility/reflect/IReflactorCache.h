#pragma once
// A create-once cache of values by key.
#include <memory>

namespace utility {

template <class K, class V>
class IReflactorCache {
 public:
  virtual ~IReflactorCache() = default;
  virtual std::shared_ptr<V> Get(const K& key) = 0;
};

}  // namespace utility

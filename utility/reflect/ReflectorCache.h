#pragma once
// A create-once cache for any thread: look-ups share a reader lock; a miss takes the writer lock, looks
// again (another thread may have made it meanwhile) and only then creates. The lock is not re-entrant:
// Create must not use the same cache. Entries stay for the life of the cache.
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "utility/reflect/IReflactorCache.h"

namespace utility {

template <class K, class V>
class ReflectorCache : public IReflactorCache<K, V> {
 public:
  std::shared_ptr<V> Get(const K& key) override {
    {
      std::shared_lock<std::shared_mutex> read(m_rwLock);
      auto it = m_cache.find(key);
      if (it != m_cache.end()) return it->second;
    }
    std::unique_lock<std::shared_mutex> write(m_rwLock);
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return it->second;
    std::shared_ptr<V> value = Create(key);  // a failure leaves nothing behind and reaches the caller
    m_cache.emplace(key, value);
    return value;
  }

 protected:
  virtual std::shared_ptr<V> Create(const K& key) = 0;

 private:
  std::unordered_map<K, std::shared_ptr<V>> m_cache;
  std::shared_mutex m_rwLock;
};

}  // namespace utility

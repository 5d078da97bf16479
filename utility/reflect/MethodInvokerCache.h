#pragma once
// The create-once cache of IMethodInvokers by key, filled through CacheFactories::MethodInvokerFactory().
#include <memory>

#include "utility/reflect/CacheFactories.h"
#include "utility/reflect/ReflectorCache.h"

namespace utility {

class MethodInvokerCache : public ReflectorCache<MethodKey, IMethodInvoker> {
 protected:
  std::shared_ptr<IMethodInvoker> Create(const MethodKey& key) override {
    return CacheFactories::MethodInvokerFactory()->Create(key);
  }
};

}  // namespace utility

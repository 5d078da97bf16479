#pragma once
// The create-once cache of IAccessors by key, filled through CacheFactories::FieldAccessorFactory().
#include <memory>

#include "utility/reflect/CacheFactories.h"
#include "utility/reflect/ReflectorCache.h"

namespace utility {

class FieldAccessorCache : public ReflectorCache<MemberKey, IAccessor> {
 protected:
  std::shared_ptr<IAccessor> Create(const MemberKey& key) override {
    return CacheFactories::FieldAccessorFactory()->Create(key);
  }
};

}  // namespace utility

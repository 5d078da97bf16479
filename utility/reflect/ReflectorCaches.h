#pragma once
// The default caches of accessors and invokers that the reflection front uses; each can be replaced.
#include <memory>

#include "utility/reflect/IAccessor.h"
#include "utility/reflect/IMethodInvoker.h"
#include "utility/reflect/IReflactorCache.h"
#include "utility/reflect/ReflectKeys.h"

namespace utility {

class ReflectorCaches {
 public:
  static std::shared_ptr<IReflactorCache<MethodKey, IMethodInvoker>> MethodInvokerCache();
  static void SetMethodInvokerCache(std::shared_ptr<IReflactorCache<MethodKey, IMethodInvoker>> cache);
  static std::shared_ptr<IReflactorCache<MemberKey, IAccessor>> PropertyAccessorCache();
  static void SetPropertyAccessorCache(std::shared_ptr<IReflactorCache<MemberKey, IAccessor>> cache);
  static std::shared_ptr<IReflactorCache<MemberKey, IAccessor>> FieldAccessorCache();
  static void SetFieldAccessorCache(std::shared_ptr<IReflactorCache<MemberKey, IAccessor>> cache);
};

}  // namespace utility

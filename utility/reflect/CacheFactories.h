#pragma once
// The factories that the caches use to make their entries. Each can be replaced; a replacement
// affects only entries made afterwards.
#include <memory>

#include "utility/reflect/IAccessor.h"
#include "utility/reflect/ICacheFactory.h"
#include "utility/reflect/IMethodInvoker.h"
#include "utility/reflect/ReflectKeys.h"

namespace utility {

class CacheFactories {
 public:
  static std::shared_ptr<ICacheFactory<MethodKey, IMethodInvoker>> MethodInvokerFactory();
  static void SetMethodInvokerFactory(std::shared_ptr<ICacheFactory<MethodKey, IMethodInvoker>> factory);
  static std::shared_ptr<ICacheFactory<MemberKey, IAccessor>> PropertyAccessorFactory();
  static void SetPropertyAccessorFactory(std::shared_ptr<ICacheFactory<MemberKey, IAccessor>> factory);
  static std::shared_ptr<ICacheFactory<MemberKey, IAccessor>> FieldAccessorFactory();
  static void SetFieldAccessorFactory(std::shared_ptr<ICacheFactory<MemberKey, IAccessor>> factory);
};

}  // namespace utility

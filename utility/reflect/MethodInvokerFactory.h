/*
 * Wraps a handler descriptor in a new invoker on each call and stores none itself.
 */
#pragma once
// Makes a MethodInvoker for each key.
#include <memory>

#include "utility/reflect/ICacheFactory.h"
#include "utility/reflect/MethodInvoker.h"
#include "utility/reflect/ReflectKeys.h"

namespace utility {

class MethodInvokerFactory : public ICacheFactory<MethodKey, IMethodInvoker> {
 public:
  std::shared_ptr<IMethodInvoker> Create(const MethodKey& key) override {
    // The key is dereferenced, so it must not be null.
    return std::make_shared<MethodInvoker>(*key);
  }
};

}  // namespace utility

/*
 * Wraps a property descriptor in a new accessor on each call and stores none itself.
 */
#pragma once
// Makes a PropertyAccessor for each key.
#include <memory>

#include "utility/reflect/ICacheFactory.h"
#include "utility/reflect/PropertyAccessor.h"
#include "utility/reflect/ReflectKeys.h"

namespace utility {

class PropertyAccessorFactory : public ICacheFactory<MemberKey, IAccessor> {
 public:
  // The key must not be null, since it is dereferenced.
  std::shared_ptr<IAccessor> Create(const MemberKey& key) override { return std::make_shared<PropertyAccessor>(*key); }
};

}  // namespace utility

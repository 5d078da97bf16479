#pragma once
// Makes a FieldAccessor for each key.
#include <memory>

#include "utility/reflect/FieldAccessor.h"
#include "utility/reflect/ICacheFactory.h"
#include "utility/reflect/ReflectKeys.h"

namespace utility {

class FieldAccessorFactory : public ICacheFactory<MemberKey, IAccessor> {
 public:
  std::shared_ptr<IAccessor> Create(const MemberKey& key) override { return std::make_shared<FieldAccessor>(*key); }
};

}  // namespace utility

#pragma once
// Reads and writes a property through the registry's descriptor; a property without a getter or a
// setter refuses that direction with engine::Error.
#include <memory>

#include "platform/engine/core/PropertyInfo.h"
#include "utility/reflect/IAccessor.h"

namespace utility {

class PropertyAccessor : public IAccessor {
 public:
  explicit PropertyAccessor(const engine::PropertyInfo& property) : propertyInfo_(property) {}

  const engine::PropertyInfo& PropertyInfo() const { return propertyInfo_; }
  // "Get method is not defined for this property." without a getter.
  engine::Value GetValue(const engine::Object& instance) const override;
  // "Set method is not defined for this property." without a setter.
  void SetValue(engine::Object& instance, const engine::Value& value) const override;

 private:
  const engine::PropertyInfo& propertyInfo_;
};

}  // namespace utility

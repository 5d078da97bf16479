#pragma once
// Reads and writes a field through the registry's descriptor, prepared once per field.
#include "platform/engine/core/PropertyInfo.h"
#include "utility/reflect/IAccessor.h"

namespace utility {

class FieldAccessor : public IAccessor {
 public:
  explicit FieldAccessor(const engine::PropertyInfo& field) : fieldInfo_(field) {}

  const engine::PropertyInfo& fieldInfo() const { return fieldInfo_; }
  engine::Value GetValue(const engine::Object& instance) const override;
  // Throws engine::Error when the value does not fit the field.
  void SetValue(engine::Object& instance, const engine::Value& value) const override;

 private:
  const engine::PropertyInfo& fieldInfo_;
};

}  // namespace utility

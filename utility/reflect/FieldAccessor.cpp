/*
 * Passes reads and writes to the getter and setter in the field's descriptor. The descriptor is
 * held by reference, so it has to outlive the accessor.
 */
#include "utility/reflect/FieldAccessor.h"

#include "platform/engine/core/Error.h"
#include "utility/reflect/ReflectionErrors.h"

namespace utility {

engine::Value FieldAccessor::GetValue(const engine::Object& instance) const {
  if (!fieldInfo_.get) throw engine::Error("The field " + fieldInfo_.name + " cannot be read.");
  return fieldInfo_.get(instance);
}

void FieldAccessor::SetValue(engine::Object& instance, const engine::Value& value) const {
  if (!fieldInfo_.set) throw engine::Error("The field " + fieldInfo_.name + " cannot be written.");
  // The setter reports a value it cannot take by returning false.
  if (!fieldInfo_.set(instance, value)) ReflectionErrors::CannotConvert(value, fieldInfo_.kind, fieldInfo_.name);
}

}  // namespace utility

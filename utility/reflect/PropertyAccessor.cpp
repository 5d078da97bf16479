/*
 * Forwards reads and writes to the getter and setter in the property's descriptor, and throws when
 * the one needed is absent.
 */
#include "utility/reflect/PropertyAccessor.h"

#include "platform/engine/core/Error.h"
#include "utility/reflect/ReflectionErrors.h"

namespace utility {

engine::Value PropertyAccessor::GetValue(const engine::Object& instance) const {
  if (!propertyInfo_.get) throw engine::Error("Get method is not defined for this property.");
  return propertyInfo_.get(instance);
}

void PropertyAccessor::SetValue(engine::Object& instance, const engine::Value& value) const {
  if (!propertyInfo_.set) throw engine::Error("Set method is not defined for this property.");
  // A false return means the setter refused the value; CannotConvert then throws, so a refusal
  // reaches the caller.
  if (!propertyInfo_.set(instance, value))
    ReflectionErrors::CannotConvert(value, propertyInfo_.kind, propertyInfo_.name);
}

}  // namespace utility

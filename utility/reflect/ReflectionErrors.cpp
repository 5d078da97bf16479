/*
 * Builds the message for a value of the wrong kind and throws it.
 */
#include "utility/reflect/ReflectionErrors.h"

#include "platform/engine/core/Error.h"

namespace utility {

// Does not return, so code after a call to it runs only when the conversion succeeded.
void ReflectionErrors::CannotConvert(const engine::Value& value, engine::ValueKind kind, const std::string& member) {
  throw engine::Error("Object of type '" + std::string(engine::KindName(value.Kind())) +
                      "' cannot be converted to type '" + std::string(engine::KindName(kind)) + "' of " + member + ".");
}

}  // namespace utility

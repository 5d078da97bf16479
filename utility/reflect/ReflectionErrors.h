#pragma once
// The failures of the accessors, thrown as the project exception.
#include <string>

#include "platform/engine/core/Value.h"

namespace utility {

class ReflectionErrors {
 public:
  [[noreturn]] static void CannotConvert(const engine::Value& value, engine::ValueKind kind, const std::string& member);
};

}  // namespace utility

#pragma once
// Reads and writes one member of objects.
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Value.h"

namespace utility {

class IAccessor {
 public:
  virtual ~IAccessor() = default;
  virtual engine::Value GetValue(const engine::Object& instance) const = 0;
  virtual void SetValue(engine::Object& instance, const engine::Value& value) const = 0;
};

}  // namespace utility

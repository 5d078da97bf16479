#pragma once
// Calls one method of objects with its arguments as values.
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Value.h"

namespace utility {

class IMethodInvoker {
 public:
  virtual ~IMethodInvoker() = default;
  // None for a method that returns nothing.
  virtual engine::Value Invoke(engine::Object& instance, const std::vector<engine::Value>& parameters) const = 0;
};

}  // namespace utility

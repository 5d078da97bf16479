#pragma once
// An event member that content binds by name (a UI event), seen without its C++ argument types:
// listeners take the arguments as Values. The package that defines the event implements this.
#include <functional>
#include <vector>

#include "platform/engine/core/Value.h"

namespace engine {

class EventAccess {
 public:
  virtual ~EventAccess() = default;
  // The kinds of the event's arguments, in order (empty for an event without arguments).
  virtual std::vector<ValueKind> ArgumentKinds() const = 0;
  // A run-time listener; the token removes it.
  virtual int AddValueListener(std::function<void(const std::vector<Value>&)> listener) = 0;
  virtual void RemoveValueListener(int token) = 0;
  // Raises the event; false, raising nothing, when the arguments do not fit.
  virtual bool InvokeValues(const std::vector<Value>& arguments) = 0;
};

}  // namespace engine

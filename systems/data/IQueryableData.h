#pragma once
// A record that has an id.
#include <string>

namespace systems {

class IQueryableData {
 public:
  virtual ~IQueryableData() = default;
  virtual std::string GetID() const = 0;
};

}  // namespace systems

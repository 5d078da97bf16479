#pragma once
// One parameter of an analytics event: a key with an int or a text.
#include <cstdint>
#include <string>
#include <variant>

namespace systems {

struct AnalyticsParameter {
  std::string key;
  std::variant<std::int32_t, std::string> value;

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

}  // namespace systems

#pragma once
// An amount of one currency (CurrencySystem.CurrencyUsageData). Scaling by a factor keeps the type and
// floors the amount, clamped to the int32 range (NaN gives 0).
#include <cmath>
#include <cstdint>
#include <limits>

#include "systems/enums/CurrencyType.h"

namespace systems {

struct CurrencyUsageData {
  CurrencyType type = CurrencyType::IAP;
  std::int32_t amount = 0;

  friend CurrencyUsageData operator*(const CurrencyUsageData& usage, float factor) {
    const double scaled = std::floor(static_cast<double>(usage.amount) * static_cast<double>(factor));
    std::int32_t result = 0;
    if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
      result = std::numeric_limits<std::int32_t>::max();
    } else if (scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
      result = std::numeric_limits<std::int32_t>::min();
    } else if (!std::isnan(scaled)) {
      result = static_cast<std::int32_t>(scaled);
    }
    return {usage.type, result};
  }
  friend CurrencyUsageData operator*(float factor, const CurrencyUsageData& usage) { return usage * factor; }
  friend bool operator==(const CurrencyUsageData&, const CurrencyUsageData&) = default;
};

}  // namespace systems

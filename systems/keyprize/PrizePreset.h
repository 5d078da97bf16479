#pragma once
// One small prize of the key chest.
#include <cstdint>

#include "systems/enums/CurrencyType.h"

namespace systems {

struct PrizePreset {
  std::int32_t amount = 0;
  CurrencyType type = CurrencyType::IAP;
};

}  // namespace systems

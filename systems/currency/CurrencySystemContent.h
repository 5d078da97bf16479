#pragma once
// The currency system's editor fields.
#include <vector>

#include "systems/currency/Currency.h"

namespace systems {

struct CurrencySystemContent {
  std::vector<Currency> datas;
};

}  // namespace systems

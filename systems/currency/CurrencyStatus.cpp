/*
 * Changes the held amount of one currency and saves it after each accepted change. Add and Consume
 * follow the same path: refuse a negative amount, check the limit, adjust amount_, then save the
 * entity through its schema. A refused call returns before the save and leaves the amount
 * untouched.
 */
#include "systems/currency/CurrencyStatus.h"

#include <limits>

#include "platform/engine/core/Log.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/PrefsMapper.h"

namespace systems {

const PrefsSchema& CurrencyStatus::Schema() {
  // Built on the first call and shared by all statuses afterwards.
  static const PrefsSchema schema = PrefsSchemaBuilder<CurrencyStatus>("CurrencyStatus")
                                        .IdProperty("Id", &CurrencyStatus::GetId, &CurrencyStatus::SetId)
                                        .Property("amount", &CurrencyStatus::GetAmount, &CurrencyStatus::SetAmount)
                                        .Build();
  return schema;
}

void CurrencyStatus::Add(std::int32_t amount) {
  const std::string name = EnumFieldHandler<CurrencyType>::Format(currencyData.type);
  if (amount < 0) {
    engine::Log::Error("Trying to Add a value less then 0 on currency " + name + " is no available");
    return;
  }
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Comparing with kMax - amount avoids the signed overflow that adding first could cause: with
  // 2147483600 held, adding 100 tests against 2147483547 and ends at the maximum.
  if (amount_ > kMax - amount) {
    engine::Log::Warning("Currency " + name + " is full: " + std::to_string(amount_) + " + " + std::to_string(amount) +
                         " is held as " + std::to_string(kMax));
    amount_ = kMax;
  } else {
    amount_ += amount;
  }
  PrefsMapper::Save(*this);
}

bool CurrencyStatus::Consume(std::int32_t amount) {
  const std::string name = EnumFieldHandler<CurrencyType>::Format(currencyData.type);
  if (amount < 0) {
    engine::Log::Error("Trying to Consume a value less then 0 on currency " + name + " is no available");
    return false;
  }
  // An equal amount passes, so a balance can be spent down to exactly 0.
  if (amount_ < amount) {
    engine::Log::Error("Target currency " + name + " is not enough for this consume, amount; " + std::to_string(amount));
    return false;
  }
  amount_ -= amount;
  PrefsMapper::Save(*this);
  return true;
}

}  // namespace systems

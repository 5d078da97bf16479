#include "systems/currency/CurrencyStatus.h"

namespace systems {

const PrefsSchema& CurrencyStatus::Schema() {
  static const PrefsSchema schema = PrefsSchemaBuilder<CurrencyStatus>("CurrencyStatus")
                                        .IdProperty("Id", &CurrencyStatus::GetId, &CurrencyStatus::SetId)
                                        .Property("amount", &CurrencyStatus::GetAmount, &CurrencyStatus::SetAmount)
                                        .Build();
  return schema;
}

}  // namespace systems

#pragma once
// The stored amount of one currency (entity "CurrencyStatus"). Its id is the property Id, the
// definition's "C_" + type name, which ignores assignment; the amount is stored through the property
// amount, whose reads and writes do not save.
#include <cstdint>
#include <string>

#include "systems/currency/Currency.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace systems {

class CurrencyStatus : public PrefsEntity {
 public:
  Currency currencyData;  // copied in at load, not stored

  std::string GetId() const { return currencyData.Id(); }
  void SetId(const std::string& /*ignored*/) {}
  std::int32_t GetAmount() const { return amount_; }
  void SetAmount(std::int32_t value) { amount_ = value; }

  // The definition's values.
  const SpriteRef& Icon() const { return currencyData.Icon; }
  const SpriteRef& BigIcon() const { return currencyData.BigIcon; }
  std::int32_t TextSpriteIndex() const { return currencyData.textSpriteIndex; }
  std::string DisplayName() const { return currencyData.DisplayName(); }
  void SetCurrency(const Currency& definition) { currencyData = definition; }
  bool IsCurrency(CurrencyType type) const { return currencyData.type == type; }
  void Init() {}
  // A negative amount is refused with a logged error; the sum saturates at INT32_MAX with a warning.
  // Saves.
  void Add(std::int32_t amount);
  // A negative amount, or more than is held, is refused with a logged error and false; else subtracts
  // and saves.
  bool Consume(std::int32_t amount);

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }

 private:
  std::int32_t amount_ = 0;
};

}  // namespace systems

#include "systems/currency/Currency.h"

#include "systems/persistence/EnumFieldHandler.h"

namespace systems {

std::string Currency::Id() const { return "C_" + EnumFieldHandler<CurrencyType>::Format(type); }

std::string Currency::DisplayNameTerm() const { return "Currency/" + EnumFieldHandler<CurrencyType>::Format(type); }

}  // namespace systems

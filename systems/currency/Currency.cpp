/*
 * Derives a currency's id and localisation term from its type's name, so Coin gives "C_Coin" and
 * "Currency/Coin".
 */
#include "systems/currency/Currency.h"

#include "platform/ui/localization/Localization.h"
#include "systems/persistence/EnumFieldHandler.h"

namespace systems {

// Amounts are loaded under this id, so after a change to a type's name the earlier stored amount
// would no longer be found.
std::string Currency::Id() const { return "C_" + EnumFieldHandler<CurrencyType>::Format(type); }

std::string Currency::DisplayNameTerm() const { return "Currency/" + EnumFieldHandler<CurrencyType>::Format(type); }

std::string Currency::DisplayName() const { return ui::Localization::Current().Translate(DisplayNameTerm()); }

}  // namespace systems

#pragma once
// One currency definition (editor data). Its id is "C_" + the type's name, its display name the term
// "Currency/" + the type's name.
#include <cstdint>
#include <string>

#include "systems/data/AssetRefs.h"
#include "systems/enums/CurrencyType.h"

namespace systems {

struct Currency {
  using Type = CurrencyType;

  CurrencyType type = CurrencyType::IAP;
  SpriteRef Icon;
  SpriteRef BigIcon;
  // The currency's sprite in the rich-text sprite sheet.
  std::int32_t textSpriteIndex = 0;

  // "C_" + the type's name (its number when it has none).
  std::string Id() const;
  std::string DisplayNameTerm() const;
  // The term in the current language.
  std::string DisplayName() const;
};

}  // namespace systems

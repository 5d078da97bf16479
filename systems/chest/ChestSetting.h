#pragma once
// One chest of the store (editor data). Its terms are "Chest/" + nameKey and "Chest/" + descriptionKey.
#include <cstdint>
#include <string>
#include <vector>

#include "systems/chest/ChestPrize.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/CurrencyType.h"

namespace systems {

struct ChestSetting {
  std::string Id;
  std::string chestSpriteIndex;
  std::string nameKey;
  std::string descriptionKey;
  std::string subNameKey;
  SpriteRef Icon;
  SpriteRef BigIcon;
  std::string spineSkinName;
  std::vector<ChestPrize> chestPrizes;
  std::int32_t price = 0;
  CurrencyType consumeCurrency = CurrencyType::IAP;

  // The localisation terms; the sub-name term is subNameKey itself.
  std::string DisplayNameTerm() const { return "Chest/" + nameKey; }
  std::string DisplayDescriptionTerm() const { return "Chest/" + descriptionKey; }
  std::string DisplaySubNameTerm() const { return subNameKey; }
  // The terms in the current language; an empty sub-name stays empty.
  std::string DisplayName() const;
  std::string DisplayDescription() const;
  std::string DisplaySubName() const;
};

}  // namespace systems

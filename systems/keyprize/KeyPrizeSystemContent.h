#pragma once
// The key prize system's editor fields, with the Part's defaults.
#include <cstdint>
#include <vector>

#include "systems/data/AssetRefs.h"
#include "systems/keyprize/PrizePreset.h"

namespace systems {

struct KeyPrizeSystemContent {
  // Opening counts minus one; a value listed more often is drawn more often.
  std::vector<std::int32_t> bigPrizeWeight;
  std::vector<PrizePreset> prizePresets;
  std::int32_t prizeBiggestCoin = 300;  // read by nothing
  std::int32_t coinDrawPrice = 1000;
  std::int32_t iapDrawPrice = 100;
  SpriteRef coinDrawIcon;
  SpriteRef iapDrawIcon;
  std::int32_t finalBigPrizeAmount = 100;
};

}  // namespace systems

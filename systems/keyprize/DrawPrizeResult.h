#pragma once
// The four values of one key-chest opening: the result, the amount, the icon and whether it was the big
// prize.
#include <cstdint>

#include "systems/data/AssetRefs.h"
#include "systems/keyprize/DrawResult.h"

namespace systems {

struct DrawPrizeResult {
  DrawResult result = DrawResult::Faild;
  std::int32_t amount = 0;
  SpriteRef icon;
  bool bigPrize = false;
};

}  // namespace systems

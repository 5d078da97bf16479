#pragma once
// One eye or mouth skin. Its position in the skin table is its index (network, player view); its id
// ("E_"/"M_" + the index in two digits) is what the profile stores.
#include <cstdint>
#include <string>
#include <vector>

#include "systems/enums/UnlockMethod.h"
#include "systems/player/ColorSpriteData.h"
#include "systems/player/FaceSpriteFixVectors.h"

namespace systems {

struct FaceSpriteData {
  std::string id;
  UnlockMethod unlockMethod = UnlockMethod::Direct;
  std::int32_t requireCoin = 0;
  ColorSpriteData sprite;
  std::vector<FaceSpriteFixVectors> fixVectors;
};

}  // namespace systems

#pragma once
// A face sprite in every team colour, or one no-colour sprite.
#include "systems/data/AssetRefs.h"

namespace systems {

struct ColorSpriteData {
  bool isNoColor = false;
  SpriteRef noColor;
  SpriteRef yellow;
  SpriteRef blue;
  SpriteRef green;
  SpriteRef pink;
  SpriteRef purple;
};

}  // namespace systems

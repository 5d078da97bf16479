#pragma once
// A face sprite in every team colour, or one no-colour sprite.
#include "systems/data/AssetRefs.h"
#include "systems/enums/ColorType.h"

namespace systems {

struct ColorSpriteData {
  bool isNoColor = false;
  SpriteRef noColor;
  SpriteRef yellow;
  SpriteRef blue;
  SpriteRef green;
  SpriteRef pink;
  SpriteRef purple;

  // The sprite of the colour; the noColor sprite for NoColor, for another value (with a warning) or
  // when that sprite is missing.
  SpriteRef GetSpriteByColor(ColorType colour) const;
};

}  // namespace systems

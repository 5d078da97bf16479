/*
 * Picks a sprite from the set by colour and falls back to the noColor sprite when the colour has
 * none of its own.
 */
#include "systems/player/ColorSpriteData.h"

#include <string>

#include "platform/engine/core/Log.h"

namespace systems {

SpriteRef ColorSpriteData::GetSpriteByColor(ColorType colour) const {
  const SpriteRef* sprite = nullptr;
  switch (colour) {
    case ColorType::NoColor:
      return noColor;
    case ColorType::Yellow:
      sprite = &yellow;
      break;
    case ColorType::Blue:
      sprite = &blue;
      break;
    case ColorType::Green:
      sprite = &green;
      break;
    case ColorType::Pink:
      sprite = &pink;
      break;
    case ColorType::Purple:
      sprite = &purple;
      break;
  }
  // The pointer stays null only for a value that no case names, which separates a bad colour from
  // a known colour whose sprite is empty.
  if (sprite == nullptr) {
    engine::Log::Warning("Colour " + std::to_string(static_cast<int>(colour)) +
                         " is out of range: the noColor sprite is used");
    return noColor;
  }
  // A missing sprite is replaced silently. The result is still empty if noColor is empty too.
  return *sprite ? *sprite : noColor;
}

}  // namespace systems

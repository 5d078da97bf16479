#pragma once
// The players' procedural pictures, registered as sprites under the names the skin data uses: the eyes
// E_00–E_05 (one atlas), the mouths M_00–M_05 in no colour and in every team colour (one atlas), the
// mini-map icons and the shadow blob. Also the five rich-text colour styles of the name labels.
#include <string>

#include "platform/engine/math/Color.h"
#include "systems/enums/ColorType.h"

namespace content {

class PlayerArt {
 public:
  static constexpr int kFaces = 6;
  static constexpr int kFaceSize = 64;
  static constexpr const char* kShadowSprite = "player/Shadow";

  // The body colour of a team colour; grey for NoColor.
  static engine::Color TeamColour(systems::ColorType colour);
  // Registers every picture and style on the current engine once.
  static void Register();
};

}  // namespace content

#pragma once
// The five team colours of the arena's procedural art, at the hues the ground shader paints them in.
#include "platform/engine/math/Color.h"

namespace content {

// Yellow, blue, green, pink, purple by ColorType value; white for anything else.
engine::Color TeamColor(int colour);

}  // namespace content

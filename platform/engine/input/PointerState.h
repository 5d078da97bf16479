#pragma once
// One pointer as the game reads it: the mouse (id −1) or a finger (0…), in pixels from the bottom left.
#include "platform/engine/math/Vec2.h"

namespace engine {

struct PointerState {
  int id = -1;
  Vec2 position{};
  Vec2 delta{};      // moved this frame
  Vec2 wheel{};      // scrolled this frame
  bool held = false;
  bool downThisFrame = false;
  bool upThisFrame = false;
};

}  // namespace engine

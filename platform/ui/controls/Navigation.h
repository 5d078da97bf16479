#pragma once
// Keyboard and gamepad navigation data of a selectable. Only stored: the game is played by touch, and
// Enter submits the selected object.
#include "platform/engine/core/Ref.h"

namespace ui {

class Selectable;

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  engine::Ref<Selectable> selectOnUp;
  engine::Ref<Selectable> selectOnDown;
  engine::Ref<Selectable> selectOnLeft;
  engine::Ref<Selectable> selectOnRight;
};

}  // namespace ui

#pragma once
// The tints of a selectable's colour transition, applied to its target graphic at once.
#include "platform/engine/math/Color.h"

namespace ui {

struct ColorBlock {
  engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  engine::Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  engine::Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  engine::Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  float colorMultiplier = 1.0f;
};

}  // namespace ui

#pragma once
// A named look for the <material="Name"> tag: the face's top and bottom colours and an outline.
#include "platform/engine/math/Color.h"

namespace ui {

struct TextStyle {
  engine::Color faceTop = engine::Color::White();
  engine::Color faceBottom = engine::Color::White();
  engine::Color outlineColor = engine::Color::Black();
  float outlineWidth = 0.0f;  // canvas units
};

}  // namespace ui

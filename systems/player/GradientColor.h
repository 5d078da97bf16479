#pragma once
// The two vertex colours of one team colour's gradient.
#include "platform/engine/math/Color.h"

namespace systems {

struct GradientColor {
  engine::Color vertex1;
  engine::Color Vertex2;
};

}  // namespace systems

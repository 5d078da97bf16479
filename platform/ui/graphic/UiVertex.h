#pragma once
// One vertex of a graphic's mesh, in the graphic's local space.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace ui {

struct UiVertex {
  engine::Vec3 position{};
  engine::Color color = engine::Color::White();
  engine::Vec2 uv{};
};

}  // namespace ui

#pragma once
// Where a rectangle goes under its parent: anchors, pivot, size and position.
#include "platform/engine/math/Vec2.h"

namespace content {

struct UiRect {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 size{100.0f, 100.0f};
  engine::Vec2 position{};

  // Stretched over the parent, inset by nothing.
  static UiRect Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}; }
  // Anchored at the parent's lower left, (x, y) being the rectangle's lower left.
  static UiRect At(float x, float y, float width, float height) { return {{0, 0}, {0, 0}, {0, 0}, {width, height}, {x, y}}; }
  static UiRect Centre(float width, float height, float x = 0.0f, float y = 0.0f) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, height}, {x, y}};
  }
  // Hanging from the parent's top edge, or standing on its bottom edge, centred.
  static UiRect Top(float width, float height, float y = 0.0f) { return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {width, height}, {0, -y}}; }
  static UiRect Bottom(float width, float height, float y = 0.0f) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {width, height}, {0, y}}; }
};

}  // namespace content

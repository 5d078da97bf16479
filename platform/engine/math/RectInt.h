#pragma once
// Axis-aligned rectangle of whole pixels: minimum corner (x, y) from the bottom left and a size.
#include "platform/engine/math/Mathf.h"

namespace engine {

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int xValue, int yValue, int widthValue, int heightValue)
      : x(xValue), y(yValue), width(widthValue), height(heightValue) {}

  constexpr int XMin() const { return x; }
  constexpr int YMin() const { return y; }
  constexpr int XMax() const { return x + width; }
  constexpr int YMax() const { return y + height; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  // Maximum edges are outside.
  constexpr bool Contains(int px, int py) const { return px >= x && px < XMax() && py >= y && py < YMax(); }

  // The common area; empty (size 0) when they do not overlap.
  static constexpr RectInt Intersection(const RectInt& a, const RectInt& b) {
    const int x0 = Mathf::Max(a.x, b.x), y0 = Mathf::Max(a.y, b.y);
    const int x1 = Mathf::Min(a.XMax(), b.XMax()), y1 = Mathf::Min(a.YMax(), b.YMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  static constexpr RectInt Union(const RectInt& a, const RectInt& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = Mathf::Min(a.x, b.x), y0 = Mathf::Min(a.y, b.y);
    const int x1 = Mathf::Max(a.XMax(), b.XMax()), y1 = Mathf::Max(a.YMax(), b.YMax());
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

constexpr bool operator==(const RectInt& a, const RectInt& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace engine

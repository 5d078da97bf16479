#pragma once
// Axis-aligned 2D rectangle: position (x, y) of the minimum corner and a size. A negative width or height
// is kept as given: XMax() is then below XMin(), and Contains/Overlaps see nothing unless told to flip it.
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vec2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
      : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
  constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect Zero() { return {}; }
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMin() const { return y; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Min() const { return {XMin(), YMin()}; }
  constexpr Vec2 Max() const { return {XMax(), YMax()}; }
  constexpr Vec2 Position() const { return {x, y}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }

  // Moving one edge keeps the opposite edge where it was.
  constexpr void SetXMin(float value) {
    const float oldMax = x + width;
    x = value;
    width = oldMax - x;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMin(float value) {
    const float oldMax = y + height;
    y = value;
    height = oldMax - y;
  }
  constexpr void SetYMax(float value) { height = value - y; }
  constexpr void SetPosition(Vec2 value) {
    x = value.x;
    y = value.y;
  }
  constexpr void SetSize(Vec2 value) {
    width = value.x;
    height = value.y;
  }
  // Keeps the size.
  constexpr void SetCenter(Vec2 value) {
    x = value.x - width / 2.0f;
    y = value.y - height / 2.0f;
  }

  // Minimum edges inside, maximum edges outside, so tiled rectangles never both contain a point.
  // allowInverse first flips a negative width or height.
  constexpr bool Contains(Vec2 point, bool allowInverse = false) const {
    const Rect r = allowInverse ? Flipped() : *this;
    return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
  }
  // True when the interiors share some area; rectangles that only touch do not overlap.
  constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
    const Rect a = allowInverse ? Flipped() : *this;
    const Rect b = allowInverse ? other.Flipped() : other;
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
  }
  // The same area with a non-negative width and height.
  constexpr Rect Flipped() const {
    Rect r = *this;
    if (r.width < 0.0f) {
      r.x += r.width;
      r.width = -r.width;
    }
    if (r.height < 0.0f) {
      r.y += r.height;
      r.height = -r.height;
    }
    return r;
  }

  // "(x:0.00, y:0.00, width:0.00, height:0.00)".
  std::string ToString() const;
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace engine

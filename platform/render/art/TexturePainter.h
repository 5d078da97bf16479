#pragma once
// Procedural art on a CPU texture, deterministic: filled and rounded rectangles, anti-aliased discs,
// rings and arcs, convex and star polygons, thick lines, all blended alpha-over. Coordinates are pixels
// from the bottom left; pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5). Edges fade over one
// pixel by their distance to the shape. Nothing is uploaded: call Upload when done.
#include <span>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/RectInt.h"
#include "platform/engine/math/Vec2.h"

namespace render {

class Texture;

class TexturePainter {
 public:
  explicit TexturePainter(Texture& texture) : texture_(texture) {}

  // Whole pixels, no anti-aliasing.
  void FillRect(engine::RectInt rect, engine::Color color);
  void FillRoundedRect(engine::Rect rect, float radius, engine::Color color);
  void FillDisc(engine::Vec2 centre, float radius, engine::Color color);
  void Ring(engine::Vec2 centre, float outerRadius, float innerRadius, engine::Color color);
  // A ring sector from startDegrees to endDegrees, counter-clockwise from +x.
  void Arc(engine::Vec2 centre, float radius, float thickness, float startDegrees, float endDegrees, engine::Color color);
  // Any simple polygon (convex ones, stars), either winding.
  void FillPolygon(std::span<const engine::Vec2> points, engine::Color color);
  void FillStar(engine::Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees, engine::Color color);
  void Line(engine::Vec2 from, engine::Vec2 to, float thickness, engine::Color color);

  // `color` over the pixel by `coverage` (0–1), non-premultiplied alpha-over.
  void Blend(int x, int y, engine::Color color, float coverage = 1.0f);
  static engine::Color Over(engine::Color source, engine::Color destination);

 private:
  // Calls coverage(pixel centre) for every pixel of the box and blends by it.
  template <class Coverage>
  void Shade(engine::Rect box, engine::Color color, Coverage coverage);

  Texture& texture_;
};

}  // namespace render

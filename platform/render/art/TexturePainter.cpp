/*
 * Draws shapes from signed distances. Apart from FillRect, which blends whole pixels, each shape
 * gives Shade a bounding box and a function that turns a pixel centre into a distance from the
 * edge, positive inside, and then into coverage through Cover. Shade visits the pixels and Blend
 * mixes the colour into the texture. Since every call blends over what is already there, the order
 * of calls matters.
 */
#include "platform/render/art/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/math/Mathf.h"
#include "platform/render/texture/Texture.h"

namespace render {
namespace {

using engine::Color;
using engine::Vec2;

// Signed distance (positive inside) to coverage over one pixel.
float Cover(float distance) { return engine::Mathf::Clamp01(distance + 0.5f); }

// Projects p onto the line through a and b and clamps the result to the segment, so beyond an end
// the distance is to that end point. `length` holds the squared length, which is what the
// projection divides by. When a equals b, t stays 0 and the distance is to that point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float length = Vec2::Dot(ab, ab);
  const float t = length > 0.0f ? engine::Mathf::Clamp01(Vec2::Dot(p - a, ab) / length) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

// Even-odd inside test and the distance to the nearest edge, signed.
float PolygonDistance(Vec2 p, std::span<const Vec2> points) {
  bool inside = false;
  float nearest = 1e30f;
  // j trails i and starts at the last point, so the closing edge is included.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // The first test passes only when the edge's ends lie on different sides of p's height, so b.y
    // - a.y cannot be zero in the division. Each crossing to the right of p flips the result.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    nearest = std::min(nearest, SegmentDistance(p, a, b));
  }
  return inside ? nearest : -nearest;
}

// Needs at least one point; FillPolygon turns away fewer than three.
engine::Rect BoxOf(std::span<const Vec2> points) {
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = Vec2::Min(lo, p);
    hi = Vec2::Max(hi, p);
  }
  return engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace

// White at alpha 0.5 over opaque black gives alpha 0.5 + 1 * 0.5 = 1 and channels of 0.5. Dividing
// by the resulting alpha keeps the colour non-premultiplied, and the early return avoids dividing
// by zero.
Color TexturePainter::Over(Color s, Color d) {
  const float a = s.a + d.a * (1.0f - s.a);
  if (a <= 0.0f) return Color(0, 0, 0, 0);
  auto channel = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1.0f - s.a)) / a; };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), a};
}

void TexturePainter::Blend(int x, int y, Color color, float coverage) {
  if (coverage <= 0.0f || x < 0 || y < 0 || x >= texture_.Width() || y >= texture_.Height()) return;
  Color source = color;
  // Coverage scales only the alpha; the colour channels stay as given.
  source.a *= engine::Mathf::Clamp01(coverage);
  texture_.SetPixel(x, y, Over(source, texture_.GetPixel(x, y)));
}

template <class Coverage>
void TexturePainter::Shade(engine::Rect box, Color color, Coverage coverage) {
  // The box grows by a pixel because the soft edge reaches half a pixel beyond the shape, then is
  // clipped to the texture.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.XMin() - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.YMin() - 1.0f)));
  const int x1 = std::min(texture_.Width(), static_cast<int>(std::ceil(box.XMax() + 1.0f)));
  const int y1 = std::min(texture_.Height(), static_cast<int>(std::ceil(box.YMax() + 1.0f)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float c = coverage(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      if (c > 0.0f) Blend(x, y, color, c);
    }
  }
}

void TexturePainter::FillRect(engine::RectInt rect, Color color) {
  const engine::RectInt clipped = engine::RectInt::Intersection(rect, texture_.Bounds());
  for (int y = clipped.y; y < clipped.YMax(); ++y) {
    for (int x = clipped.x; x < clipped.XMax(); ++x) Blend(x, y, color);
  }
}

void TexturePainter::FillRoundedRect(engine::Rect rect, float radius, Color color) {
  const Vec2 centre = rect.Center();
  const Vec2 half(std::fabs(rect.width) * 0.5f, std::fabs(rect.height) * 0.5f);
  // The absolute sizes above keep the upper limit from going negative, as std::clamp needs. A
  // radius of half the shorter side gives fully round ends.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  Shade(rect.Flipped(), color, [&](Vec2 p) {
    // q is measured from the corner circle's centre. For a 10x10 rectangle at the origin with
    // radius 2, the pixel centre (9.5, 9.5) gives q = (1.5, 1.5), about 0.12 outside the arc, and
    // so a coverage of about 0.38.
    const Vec2 q(std::fabs(p.x - centre.x) - (half.x - r), std::fabs(p.y - centre.y) - (half.y - r));
    const float outside = Vec2(std::max(q.x, 0.0f), std::max(q.y, 0.0f)).Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
    return Cover(-outside);
  });
}

void TexturePainter::FillDisc(Vec2 centre, float radius, Color color) {
  Shade({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, color,
        [&](Vec2 p) { return Cover(radius - Vec2::Distance(p, centre)); });
}

void TexturePainter::Ring(Vec2 centre, float outerRadius, float innerRadius, Color color) {
  Shade({centre.x - outerRadius, centre.y - outerRadius, 2 * outerRadius, 2 * outerRadius}, color, [&](Vec2 p) {
    const float d = Vec2::Distance(p, centre);
    // The nearer of the two circles decides, so both edges fade alike.
    return Cover(std::min(outerRadius - d, d - innerRadius));
  });
}

void TexturePainter::Arc(Vec2 centre, float radius, float thickness, float startDegrees, float endDegrees, Color color) {
  const float outer = radius + thickness * 0.5f, inner = radius - thickness * 0.5f;
  // The double fmod brings negative differences into 0 to 360: from 350 to 10 is -340, which
  // becomes 20. A full turn would come out as 0, so it is recognised separately from the raw
  // difference.
  const float span = std::fmod(std::fmod(endDegrees - startDegrees, 360.0f) + 360.0f, 360.0f);
  const float full = std::fabs(endDegrees - startDegrees) >= 360.0f ? 360.0f : span;
  Shade({centre.x - outer, centre.y - outer, 2 * outer, 2 * outer}, color, [&](Vec2 p) {
    const Vec2 v = p - centre;
    const float d = v.Magnitude();
    const float ringDistance = std::min(outer - d, d - inner);
    if (full >= 360.0f) return Cover(ringDistance);
    const float angle = std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
    const float from = std::fmod(std::fmod(angle - startDegrees, 360.0f) + 360.0f, 360.0f);
    // Angular distance to the nearer end, turned into pixels at this radius.
    const float inside = from <= full ? std::min(from, full - from) : -std::min(from - full, 360.0f - from);
    // The distance from p to the ray along that end. Past 90 degrees the sine would shrink again,
    // so the angle is capped there and the distance stays d.
    const float edge = d * std::sin(std::min(std::fabs(inside), 90.0f) * engine::Mathf::Deg2Rad);
    return Cover(std::min(ringDistance, inside >= 0.0f ? edge : -edge));
  });
}

void TexturePainter::FillPolygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  Shade(BoxOf(points), color, [&](Vec2 p) { return Cover(PolygonDistance(p, points)); });
}

void TexturePainter::FillStar(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees, Color color) {
  // One point would give only two vertices, which enclose no area.
  if (points < 2) return;
  std::vector<Vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    // Vertices alternate between the radii at steps of 180 / points degrees, 36 for five points.
    // The added 90 puts the first tip straight up when the rotation is 0.
    const float angle = (rotationDegrees + 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * engine::Mathf::Deg2Rad;
    outline.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * r);
  }
  FillPolygon(outline, color);
}

void TexturePainter::Line(Vec2 from, Vec2 to, float thickness, Color color) {
  const float half = thickness * 0.5f;
  const engine::Rect box = engine::Rect::MinMaxRect(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
                                                    std::max(from.x, to.x) + half, std::max(from.y, to.y) + half);
  // Distance to the segment gives round caps, and equal end points draw a disc.
  Shade(box, color, [&](Vec2 p) { return Cover(half - SegmentDistance(p, from, to)); });
}

}  // namespace render

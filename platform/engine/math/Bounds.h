#pragma once
// Axis-aligned 3D box stored as centre and extents (half the size).
#include <iosfwd>
#include <string>

#include "platform/engine/math/Vec3.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;

  constexpr Bounds() = default;
  // Takes the full size, as the engine does, not the extents.
  constexpr Bounds(Vec3 centerValue, Vec3 size) : center(centerValue), extents(size * 0.5f) {}

  constexpr Vec3 Size() const { return extents * 2.0f; }
  constexpr void SetSize(Vec3 size) { extents = size * 0.5f; }
  constexpr Vec3 Min() const { return center - extents; }
  constexpr Vec3 Max() const { return center + extents; }
  constexpr void SetMinMax(Vec3 min, Vec3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Faces count as inside.
  constexpr bool Contains(Vec3 point) const {
    const Vec3 min = Min();
    const Vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }
  // Boxes that only touch intersect.
  constexpr bool Intersects(const Bounds& other) const {
    const Vec3 min = Min(), max = Max(), otherMin = other.Min(), otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
  }
  // Grows to include the point or box.
  constexpr void Encapsulate(Vec3 point) { SetMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point)); }
  constexpr void Encapsulate(const Bounds& other) {
    SetMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
  }
  // Adds amount to the size (half of it on each side).
  constexpr void Expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(Vec3 amount) { extents += amount * 0.5f; }
  // The point itself when inside, otherwise the nearest point on the surface.
  constexpr Vec3 ClosestPoint(Vec3 point) const { return Vec3::Min(Vec3::Max(point, Min()), Max()); }
  constexpr float SqrDistance(Vec3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

  // "Center: (x, y, z), Extents: (x, y, z)" with the vectors' two decimals.
  std::string ToString() const;
};

// With the vectors' approximate equality.
constexpr bool operator==(const Bounds& a, const Bounds& b) {
  return a.center == b.center && a.extents == b.extents;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace engine

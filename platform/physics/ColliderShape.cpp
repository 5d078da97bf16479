/*
 * Builds collider shapes and decides which are too small or not finite. Each factory fills only
 * the fields of its kind and leaves the rest at their defaults, which lets shapes be compared
 * field by field.
 */
#include "platform/physics/ColliderShape.h"

#include <cmath>

namespace physics {

ColliderShape ColliderShape::Box(engine::Vec3 halfExtents) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.halfExtents = halfExtents;
  return s;
}

ColliderShape ColliderShape::Sphere(float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.radius = radius;
  return s;
}

ColliderShape ColliderShape::Capsule(float radius, float height) {
  // Radius 0.5 with height 0.8 is under 1.0 and becomes a sphere; the negated test sends NaN there
  // too.
  if (!(height >= 2.0f * radius)) return Sphere(radius);
  ColliderShape s;
  s.kind = Kind::Capsule;
  s.radius = radius;
  s.height = height;
  return s;
}

bool ColliderShape::IsDegenerate() const {
  // Written so that NaN counts as degenerate too.
  const auto tooSmall = [](float v) { return !(v >= kMinExtent) || !std::isfinite(v); };
  switch (kind) {
    case Kind::Box:
      return tooSmall(halfExtents.x) || tooSmall(halfExtents.y) || tooSmall(halfExtents.z);
    case Kind::Sphere:
    case Kind::Capsule:
      return tooSmall(radius) || !std::isfinite(height);
  }
  return true;
}

// A shape holding NaN is unequal even to itself.
bool operator==(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
         a.halfExtents.z == b.halfExtents.z && a.radius == b.radius && a.height == b.height;
}

}  // namespace physics

#pragma once
// Exact signed distances between placed collider shapes, for events and queries: negative when the
// shapes overlap with depth, zero when they only touch. Spheres and capsules are a segment (a point for
// a sphere) plus a radius; boxes have sharp corners. Round pairs and sphere-box are solved in closed
// form, box-box by separating axes, capsule-box by GJK on the cores (no penetration depth is needed to
// know that cores that meet overlap).
#include "platform/engine/math/Vec3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/bullet/Bullet.h"

namespace physics {

struct PlacedShape {
  const ColliderShape* shape = nullptr;
  const btConvexShape* convex = nullptr;  // the same shape in the back end, for GJK
  btTransform pose;
};

struct Proximity {
  float distance = 0.0f;
  engine::Vec3 point;   // between the two shapes' nearest (or deepest) points
  engine::Vec3 normal;  // unit, from b towards a
};

float SignedDistance(const PlacedShape& a, const PlacedShape& b, Proximity* detail = nullptr);

}  // namespace physics

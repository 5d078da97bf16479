#pragma once
// A collider's shape in world units, after its node's scale.
#include "platform/engine/math/Vec3.h"

namespace physics {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  // Below this, an extent gives NaN in the back end; such a shape overlaps nothing.
  static constexpr float kMinExtent = 1e-6f;

  Kind kind = Kind::Sphere;
  engine::Vec3 halfExtents;  // box
  float radius = 0.0f;       // sphere and capsule
  float height = 0.0f;       // capsule: total, caps included, along the node's y axis

  static ColliderShape Box(engine::Vec3 halfExtents);
  static ColliderShape Sphere(float radius);
  // A height below twice the radius gives a sphere.
  static ColliderShape Capsule(float radius, float height);

  bool IsDegenerate() const;
  friend bool operator==(const ColliderShape& a, const ColliderShape& b);
};

}  // namespace physics

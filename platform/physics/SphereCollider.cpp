/*
 * Scales a sphere's radius by the largest axis, so radius 0.5 at scale (1, 4, 2) gives 2.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace physics {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  NotifyChanged();
}

ColliderShape SphereCollider::WorldShape(engine::Vec3 absScale) const {
  return ColliderShape::Sphere(std::abs(radius_) * std::max({absScale.x, absScale.y, absScale.z}));
}

}  // namespace physics

/*
 * Scales a capsule by its node: at scale (2, 3, 1), radius 0.5 and height 2 become radius 1 and
 * height 6.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace physics {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  NotifyChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  NotifyChanged();
}

ColliderShape CapsuleCollider::WorldShape(engine::Vec3 absScale) const {
  return ColliderShape::Capsule(std::abs(radius_) * std::max(absScale.x, absScale.z), std::abs(height_) * absScale.y);
}

}  // namespace physics

/*
 * Turns a box's full size into world half extents; the sign is dropped, so size -2 at scale 3
 * gives 3.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace physics {

void BoxCollider::SetSize(engine::Vec3 size) {
  size_ = size;
  NotifyChanged();
}

ColliderShape BoxCollider::WorldShape(engine::Vec3 absScale) const {
  return ColliderShape::Box({0.5f * std::abs(size_.x) * absScale.x, 0.5f * std::abs(size_.y) * absScale.y,
                             0.5f * std::abs(size_.z) * absScale.z});
}

}  // namespace physics

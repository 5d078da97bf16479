#pragma once
// An upright capsule along the node's y axis. The radius scales with max(x, z) of the node's scale and
// the height (total, caps included) with y; below twice the radius it is a sphere.
#include "platform/physics/Collider.h"

namespace physics {

class CapsuleCollider : public engine::Cloneable<CapsuleCollider, Collider> {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

  ColliderShape WorldShape(engine::Vec3 absScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace physics

#pragma once
// A sphere: the radius scales with the largest axis of the node's scale.
#include "platform/physics/Collider.h"

namespace physics {

class SphereCollider : public engine::Cloneable<SphereCollider, Collider> {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  float Radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape WorldShape(engine::Vec3 absScale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace physics

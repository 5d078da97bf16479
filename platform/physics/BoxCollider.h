#pragma once
// A box: each axis scales with its own axis of the node's scale.
#include "platform/physics/Collider.h"

namespace physics {

class BoxCollider : public engine::Cloneable<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  engine::Vec3 Size() const { return size_; }
  void SetSize(engine::Vec3 size);

  ColliderShape WorldShape(engine::Vec3 absScale) const override;

 private:
  engine::Vec3 size_ = engine::Vec3::One();
};

}  // namespace physics

#pragma once
// Base of the box, sphere and capsule colliders. A collider below a rigid body moves with it; one
// without is static, though transform writes still move it. Colliders scale with their node's world
// scale (absolute values) and leave the world while any extent is below ColliderShape::kMinExtent.
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial.h"

namespace physics {

class RigidBody;
struct ColliderRecord;
class WorldState;

class Collider : public engine::Behaviour {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);
  // In the node's local space: scaled and rotated with the node.
  engine::Vec3 Center() const { return center_; }
  void SetCenter(engine::Vec3 center);

  // The body this collider moves with: the nearest active, enabled rigid body on its node or above.
  RigidBody* AttachedBody() const;
  // The shape for a node scale given as absolute values.
  virtual ColliderShape WorldShape(engine::Vec3 absScale) const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& other);
  // Subclasses call this after a change of their size.
  void NotifyChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class WorldState;

  bool isTrigger_ = false;
  PhysicsMaterial material_;
  engine::Vec3 center_;
  ColliderRecord* record_ = nullptr;  // set while the world knows this collider
  WorldState* world_ = nullptr;
};

}  // namespace physics

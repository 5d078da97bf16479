#pragma once
// A body that moves its node and the colliders on and below it. Dynamic bodies are moved by the
// simulation and written back to their node after each step; kinematic ones follow their node.
// Writing the node's world pose (or SetPosition / SetRotation) teleports the body before the next step:
// the velocity is kept and nothing is swept along the jump. Bodies never sleep.
#include <array>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/physics/ForceMode.h"

namespace physics {

struct BodyRecord;
class WorldState;

class RigidBody : public engine::Cloneable<RigidBody, engine::Behaviour> {
 public:
  struct RotationLock {
    bool x = false;
    bool y = false;
    bool z = false;
    friend bool operator==(const RotationLock&, const RotationLock&) = default;
  };

  RigidBody() = default;
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  // Read by the next step; values at or below zero are taken as a tiny positive mass.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool GravityEnabled() const { return gravityEnabled_; }
  void SetGravityEnabled(bool enabled);
  // Switching drops pending forces; a body switched either way starts at rest.
  bool IsKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  // Zero for a kinematic body. Writes act at once and keep pending forces; kinematic bodies ignore them.
  engine::Vec3 Velocity() const;
  void SetVelocity(engine::Vec3 velocity);
  RotationLock LockRotation() const { return lockRotation_; }
  void SetLockRotation(RotationLock lock);
  // On by default: a fast dynamic body does not pass through thin colliders.
  bool ContinuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool enabled);

  // Added up and applied at the start of the next step, with the mass the body has then. Ignored by a
  // kinematic body.
  void AddForce(engine::Vec3 force, ForceMode mode = ForceMode::Force);

  // The node's world pose; the setters teleport.
  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 position);
  engine::Quat Rotation() const;
  void SetRotation(engine::Quat rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class WorldState;

  float mass_ = 1.0f;
  bool gravityEnabled_ = true;
  bool kinematic_ = false;
  bool continuous_ = true;
  RotationLock lockRotation_;
  engine::Vec3 velocity_;
  engine::Vec3 angularVelocity_;
  std::array<engine::Vec3, 4> pending_{};  // summed per ForceMode
  BodyRecord* record_ = nullptr;           // set while the world knows this body
  WorldState* world_ = nullptr;
};

}  // namespace physics

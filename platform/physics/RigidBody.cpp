/*
 * Holds a body's settings and the motion asked for between steps, and registers it with the world
 * on enable. Plain values such as mass are just stored, while a switch of kinematic or continuous
 * collision is also reported to the world at once. Poses are not kept here but go through the
 * node's transform.
 */
#include "platform/physics/RigidBody.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {

// Pending forces and world links are not copied: a clone keeps the velocity but not forces still
// waiting, and registers on its own enable.
RigidBody::RigidBody(const RigidBody& other)
    : Cloneable(other),
      mass_(other.mass_),
      gravityEnabled_(other.gravityEnabled_),
      kinematic_(other.kinematic_),
      continuous_(other.continuous_),
      lockRotation_(other.lockRotation_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

RigidBody::~RigidBody() {
  if (world_ != nullptr) world_->RemoveBody(*this);
}

void RigidBody::SetMass(float mass) { mass_ = mass; }

void RigidBody::SetGravityEnabled(bool enabled) { gravityEnabled_ = enabled; }

void RigidBody::SetIsKinematic(bool kinematic) {
  // Setting the current value again must not reach the resets below, which would stop a moving
  // body.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  pending_.fill(engine::Vec3::Zero());
  velocity_ = engine::Vec3::Zero();
  angularVelocity_ = engine::Vec3::Zero();
  if (world_ != nullptr) world_->BodyChanged(*this);
}

engine::Vec3 RigidBody::Velocity() const { return kinematic_ ? engine::Vec3::Zero() : velocity_; }

void RigidBody::SetVelocity(engine::Vec3 velocity) {
  if (!kinematic_) velocity_ = velocity;
}

void RigidBody::SetLockRotation(RotationLock lock) { lockRotation_ = lock; }

void RigidBody::SetContinuousCollision(bool enabled) {
  if (enabled == continuous_) return;
  continuous_ = enabled;
  if (world_ != nullptr) world_->BodyChanged(*this);
}

void RigidBody::AddForce(engine::Vec3 force, ForceMode mode) {
  if (kinematic_) return;
  // Indexed by the mode's value, so the array needs a slot for each ForceMode. Impulses of 1 and 2
  // along one axis wait as a single 3.
  pending_[static_cast<std::size_t>(mode)] += force;
}

engine::Vec3 RigidBody::Position() const { return GetTransform().Position(); }
void RigidBody::SetPosition(engine::Vec3 position) { GetTransform().SetPosition(position); }
engine::Quat RigidBody::Rotation() const { return GetTransform().Rotation(); }
void RigidBody::SetRotation(engine::Quat rotation) { GetTransform().SetRotation(rotation); }

void RigidBody::OnEnable() {
  engine::Engine* engine = GetNode().OwnerEngine();
  if (engine == nullptr) return;
  if (PhysicsWorld* world = PhysicsWorld::Of(*engine)) world->State().AddBody(*this);
}

void RigidBody::OnDisable() {
  if (world_ != nullptr) world_->RemoveBody(*this);
}

}  // namespace physics

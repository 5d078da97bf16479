#pragma once
// The world's side of one rigid body: the simulated body that carries its solid colliders' shapes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/Bullet.h"

namespace physics {

struct ColliderRecord;

struct BodyRecord {
  explicit BodyRecord(RigidBody& b) : body(&b), id(b.GetInstanceID()) {}

  engine::Ref<RigidBody> body;
  int id;
  bool registered = true;

  std::vector<ColliderRecord*> colliders;  // attached, in id order
  // A body with one solid collider simulates that collider's own shape, with the body's frame at its
  // centre (the back end sweeps only convex shapes); otherwise the compound of all of them.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  btTransform offset = btTransform::getIdentity();         // the simulated frame in the node's frame
  btTransform offsetInverse = btTransform::getIdentity();
  bool inWorld = false;
  bool kinematic = false;
  bool shapeDirty = true;
  int group = 0;
  int mask = 0;
  float builtMass = 0.0f;
  btVector3 unitInertia{0, 0, 0};  // inertia for mass 1
  std::uint64_t stamp = 0;         // the node's WorldChangeStamp when we last placed or wrote it
  btVector3 velocityAtStepStart{0, 0, 0};
};

}  // namespace physics

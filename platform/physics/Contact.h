#pragma once
// What OnContactBegin tells a receiver about the first touch of two solid colliders.
#include "platform/engine/math/Vec3.h"

namespace physics {

class Collider;
class RigidBody;

struct Contact {
  Collider* other = nullptr;
  RigidBody* otherBody = nullptr;  // null for a static collider
  engine::Vec3 point;              // the deepest point of the touch
  engine::Vec3 normal;             // unit, pointing from the other collider towards the receiver
  engine::Vec3 relativeVelocity;   // receiver's body minus the other's, as the step began
};

}  // namespace physics

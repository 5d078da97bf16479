#pragma once
// How RigidBody::AddForce turns a vector into a change of velocity at the next step (dt the step, m the
// body's mass then): Force v·dt/m, Acceleration v·dt, Impulse v/m, VelocityChange v.
namespace physics {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace physics

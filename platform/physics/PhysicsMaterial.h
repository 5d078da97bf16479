#pragma once
// Surface values of a collider. A touching pair uses the average of its two materials.
namespace physics {

struct PhysicsMaterial {
  float friction = 0.0f;
  float bounce = 0.0f;
};

}  // namespace physics

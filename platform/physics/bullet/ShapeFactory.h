#pragma once
// Back-end shapes for collider shapes. Boxes get a zero margin so that their corners are sharp: with the
// default margin a box is rounded and a sphere near a corner would not touch it.
#include <memory>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/bullet/Bullet.h"

namespace physics {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);
// The radius of a ball that fits inside the shape, for the continuous-collision sweep.
float InnerRadius(const ColliderShape& shape);

}  // namespace physics

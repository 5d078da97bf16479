/*
 * Builds the Bullet shape for a collider shape, owned by the caller, and gives the radius used for
 * sweeps.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include <algorithm>

namespace physics {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
      box->setMargin(0.0f);
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Capsule:
      // Bullet measures a capsule between its cap centres: height 2 and radius 0.5 become 1.
      return std::make_unique<btCapsuleShape>(shape.radius, shape.height - 2.0f * shape.radius);
  }
  return nullptr;
}

float InnerRadius(const ColliderShape& shape) {
  if (shape.kind == ColliderShape::Kind::Box) {
    return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
  }
  return shape.radius;
}

}  // namespace physics

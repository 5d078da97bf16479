/*
 * Points Bullet's global material hooks at functions that average the two sides. The combine hooks
 * work per object, and the contact-added hook then refines each point from the records of the
 * shapes that really touched, which matters for a compound with several materials.
 */
#include "platform/physics/bullet/MaterialCallbacks.h"

#include <mutex>

#include "platform/physics/bullet/Bullet.h"
#include "platform/physics/bullet/ColliderRecord.h"

namespace physics {
namespace {

// Shapes of colliders carry their record; a compound's child arrives here as its own shape.
const ColliderRecord* RecordOf(const btCollisionObjectWrapper* wrapper) {
  if (wrapper == nullptr || wrapper->getCollisionShape() == nullptr) return nullptr;
  return static_cast<const ColliderRecord*>(wrapper->getCollisionShape()->getUserPointer());
}

// If either side's shape carries no record, the point keeps the values from the object-level
// hooks. Friction 0.2 against 0.6 gives 0.4.
bool AverageMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
  const ColliderRecord* ra = RecordOf(a);
  const ColliderRecord* rb = RecordOf(b);
  if (ra != nullptr && rb != nullptr) {
    point.m_combinedFriction = 0.5f * (ra->material.friction + rb->material.friction);
    point.m_combinedRestitution = 0.5f * (ra->material.bounce + rb->material.bounce);
  }
  return true;
}

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

}  // namespace

void InstallMaterialCallbacks() {
  static std::once_flag once;
  // Worlds may be constructed on several threads; the pointers are still written just once.
  std::call_once(once, [] {
    gContactAddedCallback = &AverageMaterials;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
  });
}

}  // namespace physics

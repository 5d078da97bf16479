/*
 * Stamps a physics callback with the world's step count, or 0 without a world, and passes it on.
 */
#include "tests/support/PhysicsEventRecorder.h"

#include "platform/engine/scene/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace testsupport {

void PhysicsEventRecorder::Record(PhysicsEventKind kind, physics::Collider& other) {
  physics::PhysicsWorld* world = physics::PhysicsWorld::Of(*GetNode().OwnerEngine());
  PhysicsEvent event{world != nullptr ? world->StepCount() : 0, GetNode().Name(), other.GetNode().Name(), kind};
  // Logged first, so onEvent already finds the event in the log.
  if (log_ != nullptr) log_->Add(event);
  if (onEvent) onEvent(event, other);
}

}  // namespace testsupport

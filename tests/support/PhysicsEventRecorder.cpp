#include "tests/support/PhysicsEventRecorder.h"

#include <string>

#include "platform/engine/scene/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace testsupport {

long long PhysicsEventRecorder::StepNow() const {
  physics::PhysicsWorld* world = physics::PhysicsWorld::Of(*GetNode().OwnerEngine());
  return world != nullptr ? world->StepCount() : 0;
}

void PhysicsEventRecorder::RecordCell(PhysicsEventKind kind, const physics::GridCell& cell) {
  PhysicsEvent event{StepNow(), GetNode().Name(), "cell_" + std::to_string(cell.i) + "_" + std::to_string(cell.j),
                     kind};
  if (log_ != nullptr) log_->Add(event);
  if (onCell) onCell(event, cell);
}

void PhysicsEventRecorder::Record(PhysicsEventKind kind, physics::Collider& other) {
  PhysicsEvent event{StepNow(), GetNode().Name(), other.GetNode().Name(), kind};
  if (log_ != nullptr) log_->Add(event);
  if (onEvent) onEvent(event, other);
}

}  // namespace testsupport

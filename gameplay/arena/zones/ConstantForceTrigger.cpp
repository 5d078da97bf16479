#include "gameplay/arena/zones/ConstantForceTrigger.h"

#include "gameplay/arena/zones/TriggerSender.h"
#include "platform/engine/loop/Time.h"
#include "platform/physics/RigidBody.h"

namespace gameplay {

void ConstantForceTrigger::OnObjectStay(TriggerSender& sender) {
  if (physics::RigidBody* body = sender.rigidBody()) {
    body->AddForce(forceToAdd * static_cast<float>(engine::Time::FixedDeltaTime()), forceMode);
  }
}

}  // namespace gameplay

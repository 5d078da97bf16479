#pragma once
// A force zone: pushes a player by a steady force on every physics step it stays inside.
#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/math/Vec3.h"
#include "platform/physics/ForceMode.h"

namespace gameplay {

class ConstantForceTrigger : public engine::Cloneable<ConstantForceTrigger, TriggerableBase> {
 public:
  engine::Vec3 forceToAdd;
  physics::ForceMode forceMode = physics::ForceMode::Acceleration;

  void SetForceToAdd(engine::Vec3 force) { forceToAdd = force; }
  void OnObjectStay(TriggerSender& sender) override;
};

}  // namespace gameplay

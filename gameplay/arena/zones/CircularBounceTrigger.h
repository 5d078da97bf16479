#pragma once
// A round bumper: pushes whatever enters it away from its centre, in the ground plane.
#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/core/Ref.h"
#include "platform/physics/ForceMode.h"

namespace render {
class ParticleSystem;
}

namespace gameplay {

class CircularBounceTrigger : public engine::Cloneable<CircularBounceTrigger, TriggerableBase> {
 public:
  float bounceForce = 5.0f;
  bool isOnly2D = true;
  physics::ForceMode forceMode = physics::ForceMode::VelocityChange;
  engine::Ref<render::ParticleSystem> effectOnEnter;

  void OnObjectEnter(TriggerSender& sender) override;
};

}  // namespace gameplay

#pragma once
// A bounce pad (and each arena wall): pushes an entering player by a fixed vector, says "Ouch", shakes
// the camera for this peer's own player, and replays the pad's tweens.
#include <vector>

#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec3.h"
#include "platform/physics/ForceMode.h"

namespace render {
class ParticleSystem;
}

namespace tween {
class TweenComponent;
}

namespace gameplay {

class BounceForceTrigger : public engine::Cloneable<BounceForceTrigger, TriggerableBase> {
 public:
  BounceForceTrigger() = default;
  // Copies the editor data; the copy finds its own tweens.
  BounceForceTrigger(const BounceForceTrigger& other)
      : Cloneable(other),
        forceToAdd(other.forceToAdd),
        isOnlyEffectPlayer(other.isOnlyEffectPlayer),
        forceMode(other.forceMode),
        effectOnEnter(other.effectOnEnter) {}

  engine::Vec3 forceToAdd;
  bool isOnlyEffectPlayer = true;
  physics::ForceMode forceMode = physics::ForceMode::VelocityChange;
  engine::Ref<render::ParticleSystem> effectOnEnter;
  std::vector<engine::Ref<tween::TweenComponent>> tweens;

  void SetForceToAdd(engine::Vec3 force) { forceToAdd = force; }
  void OnObjectEnter(TriggerSender& sender) override;

 private:
  bool tweensFound_ = false;
};

}  // namespace gameplay

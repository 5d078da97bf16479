#pragma once
// A pooled arena hazard: warns, stamps down, locks the ground cells under it against painting, waits,
// lifts, unlocks them and goes back to the network pool. Players touching its "Stamper" collider are
// knocked out.
#include <vector>

#include "framework/IInjectable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "systems/data/AssetRefs.h"
#include "utility/pool/PoolableObject.h"

namespace physics {
class BoxCollider;
}

namespace systems {
class AudioController;
}

namespace ui {
class Animator;
}

namespace gameplay {

class GroundBlockController;
class GroundBlockView;

class Stamper : public engine::Cloneable<Stamper, utility::PoolableObject>, public framework::IInjectable {
 public:
  static constexpr const char* trigger_Hit = "Hit";
  static constexpr const char* trigger_End = "End";

  Stamper() = default;
  // Copies the editor data only.
  Stamper(const Stamper& other)
      : Cloneable(other), hitSfx(other.hitSfx), warningSfx(other.warningSfx), hitWait(other.hitWait),
        endTimeRange(other.endTimeRange) {}

  // Injected
  systems::AudioController* audioController = nullptr;
  GroundBlockController* groundBlockController = nullptr;

  // Editor data
  systems::AudioClipRef hitSfx, warningSfx;
  float hitWait = 1.0f;
  engine::Vec2 endTimeRange{1.0f, 3.0f};

  engine::Ref<ui::Animator> animator;
  engine::Ref<physics::BoxCollider> collider;
  std::vector<engine::Ref<GroundBlockView>> blocks;
  engine::RoutineHandle routine;

  void InjectMembers(framework::Injector& inject) override;

  // Stops a running stamp and starts it again.
  engine::RoutineHandle Hit();
  // Locks the cells under the stamper's box and remembers them.
  void BlockTest();
  // Unlocks the remembered cells and forgets them.
  void ResetBlocks();
  void End();
  void OnReUse() override;

 protected:
  void OnCreate() override;

 private:
  engine::Routine StampRoutine();
};

}  // namespace gameplay

#pragma once
// Steers this peer's local player like a computer player when there is no window (headless runs), or
// when a test turns it on: a new steering result every 0.3 to 1.5 s or after a wall, handed over as the
// stick direction, and tries of a held skill every 0.2 s at 30 %. The player stays a human player.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/scene/Behaviour.h"

namespace framework {
class ApplicationController;
}

namespace gameplay {

class GameInputSystem;
class PlayerController;
class RuntimePlayerSystem;

class AutoPlay : public engine::Cloneable<AutoPlay, engine::Behaviour> {
 public:
  AutoPlay() { hookTimer = &engine::TimerSlot::Named("player.input"); }
  AutoPlay(const AutoPlay&) = default;
  static constexpr float kSkillInterval = 0.2f;

  // On whatever the window says (tests).
  bool forceOn = false;

  // Before the players, so that they read this frame's direction.
  int ExecutionOrder() const override { return -100; }
  bool IsOn() const;

 protected:
  void OnFrame() override;

 private:
  // The systems of the application last seen: a lookup by type walks every system.
  void FindSystems(framework::ApplicationController& app);

  float timer_ = 0.0f;
  float skillTimer_ = kSkillInterval;
  framework::ApplicationController* app_ = nullptr;
  engine::Ref<GameInputSystem> input_;
  engine::Ref<RuntimePlayerSystem> registry_;
};

}  // namespace gameplay

#pragma once
// Hands the human player its stick direction: the desktop devices when they point somewhere, else the
// autopilot while autoplay steers, else (0, 0). The on-screen stick joins these once the pages land.
#include "framework/AssetLifeCycle.h"
#include "platform/engine/math/Vec2.h"

namespace gameplay {

class GameInputSystem : public engine::Cloneable<GameInputSystem, framework::AssetLifeCycle> {
 public:
  void Init() override {}
  void InitVirtualJoystick() {}

  engine::Vec2 Direction() const;

  // The keyboard and gamepad direction of this frame; (0, 0) when nothing is held.
  void SetDeviceDirection(engine::Vec2 direction) { device_ = direction; }
  // The autopilot's direction, used while autoplay is on.
  void SetAutopilot(bool on, engine::Vec2 direction) {
    autopilotOn_ = on;
    autopilot_ = direction;
  }
  bool AutopilotOn() const { return autopilotOn_; }

 private:
  engine::Vec2 device_;
  engine::Vec2 autopilot_;
  bool autopilotOn_ = false;
};

}  // namespace gameplay

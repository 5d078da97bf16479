#pragma once
// Hands the human player its stick direction, the first of: the on-screen stick while a pointer holds
// it, the desktop devices when they point somewhere, the autopilot while autoplay steers, the stick's
// own value (or (0, 0) without a stick). The winner shows on the stick's handle.
#include "framework/AssetLifeCycle.h"
#include "platform/engine/math/Vec2.h"

namespace joystick {
class VariableJoystick;
}

namespace gameplay {

class IPageLink;

class GameInputSystem : public engine::Cloneable<GameInputSystem, framework::AssetLifeCycle> {
 public:
  GameInputSystem();
  GameInputSystem(const GameInputSystem&) = default;

  void Init() override {}
  void InitVirtualJoystick() {}
  void InjectMembers(framework::Injector& inject) override;

  // The stick the pages registered, else the engine's first enabled one; looked up on each access.
  joystick::VariableJoystick* joystick() const;
  engine::Vec2 Direction() const;

  // The keyboard and gamepad direction of this frame; (0, 0) when nothing is held.
  void SetDeviceDirection(engine::Vec2 direction) { device_ = direction; }
  // The autopilot's direction, used while autoplay is on.
  void SetAutopilot(bool on, engine::Vec2 direction) {
    autopilotOn_ = on;
    autopilot_ = direction;
  }
  bool AutopilotOn() const { return autopilotOn_; }

  IPageLink* pageLink;

 private:
  engine::Vec2 device_;
  engine::Vec2 autopilot_;
  bool autopilotOn_ = false;
};

}  // namespace gameplay

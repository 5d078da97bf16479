#pragma once
// The desktop devices as the stick: arrows and W/A/S/D, a gamepad's left stick and d-pad, the device
// that changed last winning; Space, the pad's south button or right shoulder use the held skill once per
// press while the match plays. Runs before the players each frame.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/scene/Behaviour.h"

namespace engine {
class Input;
}

namespace gameplay {

class DeviceStick : public engine::Cloneable<DeviceStick, engine::Behaviour> {
 public:
  DeviceStick() { hookTimer = &engine::TimerSlot::Named("player.input"); }
  DeviceStick(const DeviceStick&) = default;
  static constexpr float kDeadZone = 0.2f;

  int ExecutionOrder() const override { return -110; }

  static engine::Vec2 KeyboardDirection(const engine::Input& input);
  static engine::Vec2 GamepadDirection(const engine::Input& input);
  // (x, -y) / 32767, zero below a length of 0.2, else rescaled by (length - 0.2) / 0.8, at most 1.
  static engine::Vec2 StickDirection(float rawX, float rawY);

  engine::Vec2 Direction() const { return direction_; }

 protected:
  void OnFrame() override;

 private:
  engine::Vec2 keyboard_;
  engine::Vec2 gamepad_;
  engine::Vec2 direction_;
  bool skillHeld_ = false;
};

}  // namespace gameplay

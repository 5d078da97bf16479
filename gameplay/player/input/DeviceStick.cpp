#include "gameplay/player/input/DeviceStick.h"

#include <algorithm>
#include <cmath>

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "platform/engine/input/Input.h"

namespace gameplay {
namespace {

using engine::GamepadButton;
using engine::Key;

float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

}  // namespace

engine::Vec2 DeviceStick::KeyboardDirection(const engine::Input& in) {
  const engine::Vec2 d(Axis(in.KeyHeld(Key::Left) || in.KeyHeld(Key::A), in.KeyHeld(Key::Right) || in.KeyHeld(Key::D)),
                       Axis(in.KeyHeld(Key::Down) || in.KeyHeld(Key::S), in.KeyHeld(Key::Up) || in.KeyHeld(Key::W)));
  return d.Normalized();
}

engine::Vec2 DeviceStick::StickDirection(float rawX, float rawY) {
  const engine::Vec2 v(rawX / 32767.0f, -rawY / 32767.0f);
  const float length = v.Magnitude();
  if (length < kDeadZone) return {};
  const float scaled = std::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f);
  return v * (scaled / length);
}

engine::Vec2 DeviceStick::GamepadDirection(const engine::Input& in) {
  for (const engine::Input::Gamepad& pad : in.Gamepads()) {
    const auto held = [&](GamepadButton b) { return pad.held[static_cast<std::size_t>(b)]; };
    const engine::Vec2 dpad(Axis(held(GamepadButton::DPadLeft), held(GamepadButton::DPadRight)),
                            Axis(held(GamepadButton::DPadDown), held(GamepadButton::DPadUp)));
    if (dpad.SqrMagnitude() > 0.0f) return dpad.Normalized();
    const engine::Vec2 stick = StickDirection(pad.axes[0], pad.axes[1]);
    if (stick.SqrMagnitude() > 0.0f) return stick;
  }
  return {};
}

void DeviceStick::OnFrame() {
  const engine::Input& in = engine::Input::Current();
  const engine::Vec2 keyboard = KeyboardDirection(in);
  const engine::Vec2 gamepad = GamepadDirection(in);
  const bool keyboardChanged = keyboard != keyboard_;
  const bool gamepadChanged = gamepad != gamepad_;
  keyboard_ = keyboard;
  gamepad_ = gamepad;
  if (gamepadChanged) direction_ = gamepad;
  if (keyboardChanged) direction_ = keyboard;
  // A device let go hands over to the other one.
  if (direction_.SqrMagnitude() == 0.0f) direction_ = keyboard.SqrMagnitude() > 0.0f ? keyboard : gamepad;

  framework::ApplicationController* app = framework::ApplicationController::Instance();
  if (app == nullptr) return;
  if (auto* input = app->GetAssetLifeCycle<GameInputSystem>()) input->SetDeviceDirection(direction_);
  const bool skill = in.KeyHeld(Key::Space) || in.GamepadButtonHeld(GamepadButton::South) ||
                     in.GamepadButtonHeld(GamepadButton::RightShoulder);
  const bool pressed = skill && !skillHeld_;
  skillHeld_ = skill;
  if (!pressed || app->CurrentGameState() != framework::ApplicationController::GameState::Playing) return;
  auto* registry = app->GetComponentLifeCycle<RuntimePlayerSystem>();
  if (PlayerController* local = registry != nullptr ? registry->GetLocalPlayer() : nullptr) local->CmdUseEnergy();
}

}  // namespace gameplay

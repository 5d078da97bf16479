#include "gameplay/player/input/GameInputSystem.h"

#include "framework/Injector.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/links/NullPageLink.h"
#include "platform/joystick/VariableJoystick.h"

namespace gameplay {

GameInputSystem::GameInputSystem() : pageLink(&NullPageLink::Instance()) {}

void GameInputSystem::InjectMembers(framework::Injector& inject) { inject(pageLink); }

joystick::VariableJoystick* GameInputSystem::joystick() const {
  if (joystick::VariableJoystick* registered = pageLink->FindJoystick()) return registered;
  return joystick::VariableJoystick::FirstEnabled();
}

engine::Vec2 GameInputSystem::Direction() const {
  joystick::VariableJoystick* stick = joystick();
  if (stick != nullptr && stick->IsHeld()) return stick->Direction();
  engine::Vec2 winner;
  bool external = true;
  if (device_.SqrMagnitude() > 0.0f) {
    winner = device_;
  } else if (autopilotOn_) {
    winner = autopilot_;
  } else {
    external = false;
  }
  if (stick == nullptr) return winner;
  if (!external) return stick->Direction();
  stick->SetExternalDirection(winner);
  return winner;
}

}  // namespace gameplay

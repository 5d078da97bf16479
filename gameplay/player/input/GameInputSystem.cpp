#include "gameplay/player/input/GameInputSystem.h"

namespace gameplay {

engine::Vec2 GameInputSystem::Direction() const {
  if (device_.SqrMagnitude() > 0.0f) return device_;
  if (autopilotOn_) return autopilot_;
  return {};
}

}  // namespace gameplay

#pragma once
// The computer players' steering decision: one behaviour drawn from the play mode's weighted list, then a
// direction in the arena's x-z plane towards its target (not normalised), or a random unit direction
// when the behaviour finds none.
#include <functional>
#include <optional>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace systems {
class PlayerAIModule;
}

namespace gameplay {

class MainGamePlayData;
class PlayerController;
class RuntimePlayerSystem;

class PlayerAISteering {
 public:
  // The injected references of the module.
  MainGamePlayData* gamePlayData = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;
  // A random ground cell's centre, none without a grid.
  std::function<std::optional<engine::Vec3>()> randomBlock;

  engine::Vec2 GetAIResult(const systems::PlayerAIModule* module, const PlayerController& player) const;

  // Whether the application is in a match (the steering answers (0, 0) outside one).
  static bool InMatch();
};

}  // namespace gameplay

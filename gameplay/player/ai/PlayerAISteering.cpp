#include "gameplay/player/ai/PlayerAISteering.h"

#include <limits>

#include "framework/ApplicationController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Transform.h"
#include "systems/ai/PlayerAIModule.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {

bool PlayerAISteering::InMatch() {
  framework::ApplicationController* app = framework::ApplicationController::Instance();
  return app != nullptr && app->CurrentApplicationState() == framework::ApplicationController::ApplicationState::Gaming;
}

engine::Vec2 PlayerAISteering::GetAIResult(const systems::PlayerAIModule* module, const PlayerController& player) const {
  if (!InMatch()) return {};
  engine::Random& random = engine::CurrentEngine().GetRandom();
  const engine::Vec2 fallback = random.InsideUnitCircle().Normalized();
  if (module == nullptr || module->aiWeight.empty()) {
    engine::Log::Limited("PlayerAISteering.empty", engine::LogLevel::Warning,
                         "PlayerAIModule has no aiWeight: steering at random", &player);
    return fallback;
  }
  const int pick = random.Range(0, static_cast<int>(module->aiWeight.size()));
  const engine::Vec3 self = player.GetTransform().Position();
  std::optional<engine::Vec3> target;
  switch (module->aiWeight[static_cast<std::size_t>(pick)]) {
    case systems::AIType::Random: return fallback;
    case systems::AIType::RandomBlock:
      if (randomBlock) target = randomBlock();
      break;
    case systems::AIType::KillPlayer:
      if (runtimePlayerSystem != nullptr) {
        float best = std::numeric_limits<float>::infinity();
        for (PlayerController* other : runtimePlayerSystem->GetCurrentPlayers()) {
          if (other == nullptr || other == &player) continue;
          const engine::Vec3 at = other->GetTransform().Position();
          const float d = (at - self).SqrMagnitude();
          if (d < best) {
            best = d;
            target = at;
          }
        }
      }
      break;
    case systems::AIType::TraceBall:
      if (gamePlayData != nullptr) {
        if (utility::PoolableObject* ball = gamePlayData->GetNearestBall(self)) target = ball->GetTransform().Position();
      }
      break;
  }
  if (!target) return fallback;
  return {target->x - self.x, target->z - self.z};
}

}  // namespace gameplay

#include "gameplay/player/input/ControlMovement.h"

#include <cmath>

#include "framework/Injector.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/ai/PlayerAISteering.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/scene/Transform.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {
namespace {

struct TimeScale {
  float value = 1.0f;
};
engine::EngineLocal<TimeScale> timeScale;

}  // namespace

float& ControlMovement::worldTimeScale() { return timeScale.Get().value; }

void ControlMovement::InjectMembers(framework::Injector& inject) {
  inject(gameInput);
  inject(gamePlayData);
  inject(runtimePlayerSystem);
}

float ControlMovement::discoRatio() const { return gamePlayData != nullptr && gamePlayData->IsDisco ? 1.5f : 1.0f; }

PlayerController* ControlMovement::Player() {
  if (!playerController_) playerController_ = engine::Ref<PlayerController>(GetComponent<PlayerController>());
  return playerController_.Get();
}

float ControlMovement::IndicatorYaw(engine::Vec2 direction) {
  const engine::Vec2 d = direction.Normalized();
  if (d.x == 0.0f && d.y == 0.0f) return 0.0f;
  float yaw = std::atan2(d.y, -d.x) * engine::Mathf::Rad2Deg;
  if (yaw < 0.0f) yaw += 360.0f;
  return yaw;
}

engine::Vec2 ControlMovement::GetInputDirection() {
  PlayerController* player = Player();
  if (changeDirection && player != nullptr) {
    PlayerAISteering steering;
    steering.gamePlayData = gamePlayData;
    steering.runtimePlayerSystem = runtimePlayerSystem;
    steering.randomBlock = player->RandomBlockSource();
    lastAIDircetion = steering.GetAIResult(ai.Get(), *player);
    changeDirection = false;
  }
  if (player != nullptr && player->IsFloating.Get()) {
    const engine::Vec3 at = GetTransform().Position();
    return {player->initPosition.x - at.x, player->initPosition.z - at.z};
  }
  return isAI ? lastAIDircetion : perferDirection;
}

void ControlMovement::OnFrame() {
  if (gameInput != nullptr) {
    const engine::Vec2 stick = gameInput->Direction();
    if (stick.SqrMagnitude() >= 1e-10f) perferDirection = stick;
  }
  const float dt = utility::GlobalTimer::deltaTime();
  PlayerMotor::TiltView(characterViewRoot.Get(), lookUpThreshHold, GetTransform().Position().y, dt, lastY, angleLerpParam);
  if (engine::Transform* indicator = indicatorTransform.Get()) {
    const engine::Quat target = engine::Quat::Euler(0.0f, IndicatorYaw(GetInputDirection()), 0.0f);
    indicator->SetRotation(engine::Quat::Slerp(indicator->Rotation(), target, PlayerMotor::FrameFactor(0.8f, dt)));
  }
  changeDirectionTimer -= dt;
  if (changeDirectionTimer <= 0.0f) {
    changeDirectionTimer = engine::CurrentEngine().GetRandom().Range(0.3f, 1.5f);
    changeDirection = true;
  }
}

}  // namespace gameplay

#include "gameplay/player/input/AutoPlay.h"

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/ai/PlayerAISteering.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/Platform.h"
#include "systems/enums/SkillType.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {

bool AutoPlay::IsOn() const { return forceOn || !engine::CurrentEngine().GetPlatform().HasWindow(); }

void AutoPlay::FindSystems(framework::ApplicationController& app) {
  if (&app == app_ && input_ && registry_) return;
  app_ = &app;
  input_ = engine::Ref<GameInputSystem>(app.GetAssetLifeCycle<GameInputSystem>());
  registry_ = engine::Ref<RuntimePlayerSystem>(app.GetComponentLifeCycle<RuntimePlayerSystem>());
}

void AutoPlay::OnFrame() {
  framework::ApplicationController* app = framework::ApplicationController::Instance();
  if (app == nullptr) return;
  FindSystems(*app);
  GameInputSystem* input = input_.Get();
  RuntimePlayerSystem* registry = registry_.Get();
  PlayerController* local = registry != nullptr ? registry->GetLocalPlayer() : nullptr;
  if (input == nullptr) return;
  if (!IsOn() || local == nullptr || !PlayerAISteering::InMatch()) {
    input->SetAutopilot(false, {});
    return;
  }
  const float dt = utility::GlobalTimer::deltaTime();
  timer_ -= dt;
  if (timer_ <= 0.0f || local->changeDirection) {
    timer_ = engine::CurrentEngine().GetRandom().Range(0.3f, 1.5f);
    PlayerAISteering steering;
    steering.gamePlayData = local->gamePlayData;
    steering.runtimePlayerSystem = registry;
    steering.randomBlock = local->RandomBlockSource();
    input->SetAutopilot(true, steering.GetAIResult(local->aiModule.Get(), *local).Normalized());
    local->changeDirection = false;
  } else if (!input->AutopilotOn()) {
    input->SetAutopilot(true, {});
  }
  if (local->CurrentSkill.Get() == systems::SkillType::NoSkill) return;
  skillTimer_ -= dt;
  if (skillTimer_ > 0.0f) return;
  skillTimer_ = kSkillInterval;
  if (engine::CurrentEngine().GetRandom().Range(0, 100) < 30) local->CmdUseEnergy();
}

}  // namespace gameplay

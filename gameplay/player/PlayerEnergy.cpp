#include "gameplay/player/PlayerEnergy.h"

#include <cmath>
#include <string>

#include "gameplay/links/IArenaEffectsLink.h"
#include "gameplay/links/IFoodBarLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/ISkillObjectSetup.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/look/EffectSleep.h"
#include "gameplay/player/look/PlayerSkin.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "systems/enums/EnumNames.h"
#include "systems/skill/SkillSystem.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {

using systems::SkillType;

int PlayerEnergy::GetEnergy() const { return static_cast<int>(Player().currentEnergy.Get()); }
float PlayerEnergy::GetEnergyRatio() const { return Player().currentEnergy.Get() / PlayerController::kFullEnergy; }

bool PlayerEnergy::IsEnergyAvailable() const {
  const PlayerController& p = Player();
  return p.currentEnergy.Get() >= PlayerController::kFullEnergy || p.CurrentSkill.Get() != SkillType::NoSkill;
}

int PlayerEnergy::GetSkillLevel(SkillType type) const {
  for (const auto& status : Player().skillList) {
    if (status.type == type) return status.level;
  }
  return 0;
}

// --- host ----------------------------------------------------------------------------------------------

void PlayerEnergy::AddEnergy(float amount) {
  PlayerController& p = Player();
  // A pick-up is worth 1; anything else from a peer is not a pick-up.
  if (!std::isfinite(amount) || amount <= 0.0f) {
    engine::Log::Limited("PlayerCommandGuard." + std::to_string(p.playerIndex.Get()) + ".CmdAddEnergy.amount",
                         engine::LogLevel::Warning, "CmdAddEnergy dropped: not a pick-up amount", &p);
    return;
  }
  if (amount > 1.0f) amount = 1.0f;
  const bool holding = p.CurrentSkill.Get() != SkillType::NoSkill;
  float energy = p.currentEnergy.Get();
  if (!holding) energy += amount;
  energy = energy < 0.0f ? 0.0f : (energy > PlayerController::kFullEnergy ? PlayerController::kFullEnergy : energy);
  p.currentEnergy = energy;
  if (energy >= PlayerController::kFullEnergy && !holding) {
    DrawSkill();
    p.currentEnergy = 0.0f;
  }
}

void PlayerEnergy::DrawSkill() {
  PlayerController& p = Player();
  p.skillRoutine = p.StartRoutine(DrawRoutine(), &p);
  engine::Log::Info("Draw SKill on server", &p);
}

engine::Routine PlayerEnergy::DrawRoutine() {
  PlayerController& p = Player();
  const auto skill = static_cast<SkillType>(engine::CurrentEngine().GetRandom().Range(1, 6));
  engine::Log::Info("Draw SKill on client 1 ", &p);
  p.Target_FoodBarUIAnimation(static_cast<std::int32_t>(skill));
  engine::Log::Info("Draw SKill on client 2 ", &p);
  co_await engine::WaitSeconds{1.75};
  engine::Log::Info("Draw SKill on client 3 ", &p);
  p.CurrentSkill = skill;
}

void PlayerEnergy::UseEnergy() {
  PlayerController& p = Player();
  if (!IsEnergyAvailable()) return;
  DoSkill();
  p.TargetUseEnergy();
}

void PlayerEnergy::DoSkill() {
  PlayerController& p = Player();
  switch (p.CurrentSkill.Get()) {
    case SkillType::Giant: p.RpcGiant(); break;
    case SkillType::Acc: p.RpcAcc(); break;
    case SkillType::Bomb: CmdBomb(); break;
    case SkillType::TimeBomb: CmdTimerBomb(); break;
    case SkillType::Shoot: CmdShoot(); break;
    case SkillType::NoSkill: break;
  }
  p.CurrentSkill = SkillType::NoSkill;
}

void PlayerEnergy::TickComputerSkill(float step) {
  PlayerController& p = Player();
  if (p.CurrentSkill.Get() == SkillType::NoSkill) return;
  p.comSkillIntervalCounter -= step;
  if (p.comSkillIntervalCounter > 0.0f) return;
  if (engine::CurrentEngine().GetRandom().Range(0, 100) < 30) DoSkill();
  p.comSkillIntervalCounter = ComSkillInterval;
}

PlayerEnergy::Strength PlayerEnergy::StrengthOf(SkillType type) const {
  PlayerController& p = Player();
  if (p.skillSystem == nullptr) return {};
  const systems::SkillLevel level = p.skillSystem->GetSkillLevel(type, GetSkillLevel(type));
  return {level.skillIntensity, level.time};
}

utility::PoolableObject* PlayerEnergy::SpawnSkillObject(SkillType type) {
  PlayerController& p = Player();
  const auto name = systems::EnumName(type);
  const std::string label = name ? std::string(*name) : std::to_string(static_cast<int>(type));
  utility::PoolableObject* source = nullptr;
  if (p.skillSystem != nullptr) {
    engine::Template* t = p.skillSystem->GetSkill(type).data.template_.Get();
    if (t != nullptr) source = t->Root().GetComponent<utility::PoolableObject>();
  }
  utility::PoolableObject* item = nullptr;
  if (source != nullptr && p.gamePlayData != nullptr) {
    item = p.gamePlayData->GenerateItemOnServer(source, p.GetTransform().Position() + engine::Vec3(0.0f, 1.5f, 0.0f),
                                                engine::Quat::Identity());
  }
  if (item == nullptr) engine::Log::Warning("No " + label + " object to spawn", &p);
  return item;
}

void PlayerEnergy::CmdBomb() {
  PlayerController& p = Player();
  const Strength s = StrengthOf(SkillType::Bomb);
  if (utility::PoolableObject* bomb = SpawnSkillObject(SkillType::Bomb)) {
    p.skillObjectSetup->SetupBomb(bomb->GetNode(), s.intensity, p.playerIndex.Get(), p.skin_color.Get());
  }
}

void PlayerEnergy::CmdTimerBomb() {
  PlayerController& p = Player();
  p.timerBombRoutine = p.StartRoutine(TimerBombRoutine(), &p);
}

engine::Routine PlayerEnergy::TimerBombRoutine() {
  PlayerController& p = Player();
  const Strength s = StrengthOf(SkillType::TimeBomb);
  for (int i = 0; i < 3; ++i) {
    if (utility::PoolableObject* bomb = SpawnSkillObject(SkillType::TimeBomb)) {
      const auto colour = systems::EnumName(p.skin_color.Get());
      engine::Log::Info(std::to_string(p.playerIndex.Get()) + " " + std::string(colour ? *colour : "?") + " " +
                            std::to_string(s.intensity),
                        &p);
      p.skillObjectSetup->SetupTimeBomb(bomb->GetNode(), s.intensity, p.playerIndex.Get(), p.skin_color.Get());
    }
    co_await engine::WaitSeconds{s.time};
  }
}

void PlayerEnergy::CmdShoot() {
  PlayerController& p = Player();
  p.shootRoutine = p.StartRoutine(ShootRoutine(StrengthOf(SkillType::Shoot)), &p);
}

engine::Routine PlayerEnergy::ShootRoutine(Strength s) {
  PlayerController& p = Player();
  if (utility::PoolableObject* shot = SpawnSkillObject(SkillType::Shoot)) {
    p.skillObjectSetup->SetupShot(shot->GetNode(), p.GetTransform().Forward(), s.intensity, s.time,
                                  p.playerIndex.Get(), p.skin_color.Get());
  }
  co_await engine::WaitSeconds{s.time};
}

// --- every peer ----------------------------------------------------------------------------------------

void PlayerEnergy::StartGiant() {
  PlayerController& p = Player();
  if (p.IsFlying || p.IsGiant()) return;
  p.giantRoutine = p.StartRoutine(GiantRoutine(StrengthOf(SkillType::Giant)), &p);
}

engine::Routine PlayerEnergy::GiantRoutine(Strength s) {
  PlayerController& p = Player();
  const bool local = p.IsLocalPlayer() && !p.isAI;
  if (local) p.PlaySfx(p.giantSfx.Get());
  if (p.playerInfo) tween::Scale(p.playerInfo->GetTransform(), 0.75f, 0.5);
  if (render::ParticleSystem* burst = p.giantScaleUpParticle.Get()) {
    burst->Shape().meshRenderer = engine::Ref<render::MeshRenderer>(p.playerSkin ? p.playerSkin->renderer() : nullptr);
    EffectSleep::Play(burst);
  }
  EffectSleep::Play(p.giantSparkleParticle.Get());
  p.tmpSpeedRatio = p.speedRatio;
  p.speedRatio = 1.5f;
  physics::RigidBody* body = p.Body();
  if (body != nullptr) {
    p.tmpOriginMass = body->Mass();
    body->SetMass(p.giantMass);
  }
  tween::Scale(p.GetTransform(), s.intensity, 0.3);
  co_await engine::WaitSeconds{s.time};
  if (render::ParticleSystem* sparkle = p.giantSparkleParticle.Get()) sparkle->Stop();
  if (local) p.PlaySfx(p.giantEndSfx.Get());
  tween::Scale(p.GetTransform(), 1.0f, 0.3);
  if (p.playerInfo) tween::Scale(p.playerInfo->GetTransform(), 2.0f, 0.5);
  p.speedRatio = p.tmpSpeedRatio;
  if (body != nullptr && p.Body() == body) body->SetMass(p.tmpOriginMass);
}

void PlayerEnergy::StartAcc() {
  PlayerController& p = Player();
  p.StartRoutine(AccRoutine(StrengthOf(SkillType::Acc)), &p);
}

engine::Routine PlayerEnergy::AccRoutine(Strength s) {
  PlayerController& p = Player();
  p.skillSpeed = s.intensity;
  if (physics::RigidBody* body = p.Body()) body->AddForce(p.GetTransform().Forward() * s.intensity, p.mode);
  co_await engine::WaitSeconds{s.time};
  p.skillSpeed = 1.0f;
}

}  // namespace gameplay

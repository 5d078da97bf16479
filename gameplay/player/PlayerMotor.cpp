#include "gameplay/player/PlayerMotor.h"

#include <cmath>

#include "framework/ApplicationController.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/items/BonusObject.h"
#include "gameplay/arena/items/BonusObjectCache.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/links/IArenaEffectsLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/ai/PlayerAISteering.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/GridCell.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/physics/RigidBody.h"
#include "platform/rig/FramingBody.h"
#include "platform/rig/VirtualCamera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {
namespace {

constexpr const char* kGroundTag = "GroundBlock";
constexpr const char* kPlayerTag = "Player";
constexpr const char* kStamperTag = "Stamper";
constexpr const char* kRevertZoneTag = "RevertZone";
constexpr const char* kWallName = "Wall";

engine::Transform* FirstViewChild(const PlayerController& p) {
  engine::Transform* root = p.characterViewRoot.Get();
  return root != nullptr && root->ChildCount() > 0 ? root->GetChild(0) : nullptr;
}

}  // namespace

float PlayerMotor::HeadingYaw(engine::Vec2 direction) {
  const engine::Vec2 d = direction.Normalized();
  if (d.x == 0.0f && d.y == 0.0f) return 0.0f;
  float yaw = std::atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
  if (yaw < 0.0f) yaw += 360.0f;
  return yaw;
}

float PlayerMotor::FrameFactor(float base, float dt) {
  const float f = std::pow(base, dt * 60.0f);
  if (std::isnan(f)) return 1.0f;
  return engine::Mathf::Clamp01(f);
}

bool PlayerMotor::InMatch() const {
  if (!PlayerAISteering::InMatch()) return false;
  framework::ApplicationController* app = framework::ApplicationController::Instance();
  framework::GamePlayController* match = app != nullptr ? app->GetGamePlayController() : nullptr;
  return match == nullptr || !match->isInResult();
}

bool PlayerMotor::OwnedHere() const {
  const PlayerController& p = Player();
  return p.isAI || p.IsLocalPlayer();
}

void PlayerMotor::PhysicsStep() {
  PlayerController& p = Player();
  if (!InMatch()) return;
  if (p.crown) {
    GroundBlockController* ground = p.groundBlockController;
    p.crown->SetActive(ground != nullptr && ground->groundScore.GetTopScorePlayer() == p.skin_color.Get());
  }
  if (!OwnedHere()) return;
  const float step = static_cast<float>(engine::CurrentEngine().fixedDeltaTime);
  if (p.isAI) p.TickComputerSkill(step);
  physics::RigidBody* body = p.Body();
  if (body == nullptr) return;
  body->AddForce(p.GetTransform().Forward() * (p.discalSpeed * p.realMoveSpeed() * step), p.mode);
  engine::Vec3 v = body->Velocity();
  const float keep = std::pow(p.damping, step * 60.0f);
  v.x *= keep;
  v.z *= keep;
  body->SetVelocity(v);
  const float yaw = HeadingYaw(GetInputDirection());
  // The same heading as the last step, still in place: no new rotation to build and write.
  if (yaw == appliedYaw_ && body->Rotation() == appliedRotation_) return;
  appliedYaw_ = yaw;
  appliedRotation_ = engine::Quat::Euler(0.0f, yaw, 0.0f);
  body->SetRotation(appliedRotation_);
}

engine::Vec2 PlayerMotor::GetInputDirection() {
  PlayerController& p = Player();
  if (p.changeDirection && p.isAI) {
    PlayerAISteering steering;
    steering.gamePlayData = p.gamePlayData;
    steering.runtimePlayerSystem = p.runtimePlayerSystem;
    steering.randomBlock = p.RandomBlockSource();
    p.lastAIDircetion = steering.GetAIResult(p.aiModule.Get(), p);
    p.changeDirection = false;
  }
  if (p.IsFloating.Get()) {
    const engine::Vec3 at = p.GetTransform().Position();
    return {p.initPosition.x - at.x, p.initPosition.z - at.z};
  }
  return p.isAI ? p.lastAIDircetion : p.perferDirection;
}

void PlayerMotor::DrawChangeDirectionTimer() {
  PlayerController& p = Player();
  p.changeDirectionTimer = engine::CurrentEngine().GetRandom().Range(0.3f, 1.5f);
}

void PlayerMotor::ForceChangeDirection() {
  DrawChangeDirectionTimer();
  Player().changeDirection = true;
}

void PlayerMotor::FrameUpdate() {
  PlayerController& p = Player();
  if (p.gameInput != nullptr) {
    const engine::Vec2 stick = p.gameInput->Direction();
    if (stick.SqrMagnitude() >= 1e-10f) p.perferDirection = stick;
  }
  const float dt = utility::GlobalTimer::deltaTime();
  Tilt(dt);
  if (p.isAI) {
    p.changeDirectionTimer -= dt;
    if (p.changeDirectionTimer <= 0.0f) ForceChangeDirection();
  }
  if (p.IsLocalPlayer() && !p.isAI) CameraFollow(dt);
}

float PlayerMotor::CameraDistance() const {
  const PlayerController& p = Player();
  const MainGamePlayData* d = p.gamePlayData;
  if (d == nullptr) return p.targetDistance;
  if (p.skin_color.Get() == systems::ColorType::NoColor) return d->watchShowCameraDistance;
  if (p.IsFloating.Get()) return d->cleanCameraDistance;
  if (p.IsReverting) return d->revertCameraDistance;
  if (p.IsFlying) return d->cleanCameraDistance;
  if (p.IsJumpping) return d->jumpCameraDistance;
  if (p.IsGiant()) return d->giantCameraDistance;
  if (p.IsEnterGame) return d->prepareCameraDistance;
  return d->defalutCameraDistance;
}

void PlayerMotor::CameraFollow(float dt) {
  PlayerController& p = Player();
  const MainGamePlayData* d = p.gamePlayData;
  rig::VirtualCamera* camera = rig::VirtualCamera::First();
  if (d == nullptr || camera == nullptr) return;
  const float height = p.GetTransform().Position().y;
  const float fov = engine::Mathf::Lerp(d->fovRange.x, d->fovRange.y, height / d->cameraFollowMaxY);
  camera->SetFieldOfView(camera->FieldOfView() + (fov - camera->FieldOfView()) * FrameFactor(0.5f, dt));
  p.targetDistance = CameraDistance();
  rig::CameraBody* body = camera->Body();
  if (body == nullptr || !body->IsFramingBody()) return;
  auto* framing = static_cast<rig::FramingBody*>(body);
  const engine::Vec2 zone = d->IsCleanUpRunning() ? d->cleanUpSoftZoneSize
                            : p.IsJumpping        ? d->jumpSoftZoneSize
                                                  : d->softZoneSize;
  const float k = FrameFactor(0.8f, dt);
  framing->SetSoftZoneWidth(framing->SoftZoneWidth() + (zone.x - framing->SoftZoneWidth()) * k);
  framing->SetSoftZoneHeight(framing->SoftZoneHeight() + (zone.y - framing->SoftZoneHeight()) * k);
  framing->SetCameraDistance(framing->CameraDistance() + (p.targetDistance - framing->CameraDistance()) * k);
}

void PlayerMotor::Tilt(float dt) {
  PlayerController& p = Player();
  TiltView(p.characterViewRoot.Get(), p.lookUpThreshHold, p.GetTransform().Position().y, dt, p.lastY, p.angleLerpParam);
}

void PlayerMotor::TiltView(engine::Transform* viewRoot, engine::Vec2 lookUpThreshHold, float y, float dt, float& lastY,
                           float& angleLerpParam) {
  const float dy = y - lastY;
  lastY = y;
  const float speed = dt > 0.0f ? std::fabs(dy) / dt : 0.0f;
  angleLerpParam = engine::Mathf::InverseLerp(lookUpThreshHold.x, lookUpThreshHold.y, speed);
  engine::Transform* view = viewRoot != nullptr && viewRoot->ChildCount() > 0 ? viewRoot->GetChild(0) : nullptr;
  if (view == nullptr) return;
  const float lean = 90.0f * angleLerpParam * (dy < 0.0f ? -1.0f : 1.0f);
  // Upright on flat ground most frames: nothing to write.
  if (lean == 0.0f && view->LocalRotation() == engine::Quat::Identity()) return;
  view->SetLocalEulerAngles({lean, 0.0f, lean * 20.0f});
}

void PlayerMotor::Jump() {
  PlayerController& p = Player();
  if (p.jumpRoutine.Running()) return;
  p.jumpRoutine = p.StartRoutine(JumpRoutine(), &p);
}

engine::Routine PlayerMotor::JumpRoutine() {
  PlayerController& p = Player();
  if (p.IsJumpping) co_return;
  if (p.IsLocalPlayer() && !p.isAI) p.PlaySfx(p.jumpSound.Get());
  if (engine::Transform* view = FirstViewChild(p)) {
    view->SetLocalScale(engine::Vec3::One() * 2.0f);
    tween::Scale(*view, 1.0f, 0.2).SetEase(tween::Ease::OutCubic);
  }
  p.arenaEffects->PlayEffect(systems::ParticleType::InkExplosion, p.GetTransform().Position(), p.skin_color.Get());
  if (physics::RigidBody* body = p.Body()) {
    engine::Vec3 v = body->Velocity();
    v.y = p.jumpYStrengh;
    body->SetVelocity(v);
  }
  co_await engine::WaitPhysicsStep{};
  p.IsJumpping = true;
  const bool local = p.IsLocalPlayer();
  while (p.IsJumpping) {
    if (local) {
      const float h = p.GetTransform().Position().y;
      p.arenaEffects->SetSpeedLine((h - p.speedLineRange.x) / (p.speedLineRange.y - p.speedLineRange.x));
    }
    co_await engine::NextFrame{};
  }
  if (local) p.arenaEffects->SetSpeedLine(0.0f);
}

void PlayerMotor::OnContactBegin(const physics::Contact& contact) {
  PlayerController& p = Player();
  if (contact.other == nullptr) return;
  engine::Node& other = contact.other->GetNode();
  if (other.CompareTag(kGroundTag)) {
    p.IsJumpping = false;
    p.IsFlying = false;
    p.IsReverting = false;
  }
  if (other.Name() == kWallName) ForceChangeDirection();
}

void PlayerMotor::OnTriggerBegin(physics::Collider& other) {
  PlayerController& p = Player();
  engine::Node& node = other.GetNode();
  if (node.CompareTag(kStamperTag) && p.IsServer()) p.RpcFly();
  if (node.CompareTag(kRevertZoneTag)) p.RevertToPlayGround();
  if (node.CompareTag(kGroundTag) && Paints()) {
    p.groundBlockController->HitGround(other, p.playerIndex.Get(), p.skin_color.Get(), systems::DyeLayer::Player);
  }
  const bool food = node.CompareTag(TagDefine::Food);
  if (food || node.CompareTag(TagDefine::bonusPointTag)) {
    if (BonusObject* item = BonusObjectCache::Find(other)) item->DoBonus(p.playerIndex.Get(), p.skin_color.Get());
    // The energy counts once: from the owner's copy.
    if (food && p.IsOwnedHere()) p.CmdAddEnergy(1.0f);
  }
  if (node.CompareTag(kPlayerTag)) {
    if (auto* rival = other.GetComponentInParent<PlayerController>(); rival != nullptr && rival != &p) BumpInto(*rival);
  }
}

bool PlayerMotor::Paints() const {
  const PlayerController& p = Player();
  return p.groundBlockController != nullptr && p.skin_color.Get() != systems::ColorType::NoColor;
}

void PlayerMotor::OnGridCellBegin(const physics::GridCell& cell) {
  PlayerController& p = Player();
  if (cell.grid == nullptr || cell.grid->Tag() != kGroundTag || !Paints()) return;
  p.groundBlockController->HitGround(cell, p.playerIndex.Get(), p.skin_color.Get(), systems::DyeLayer::Player);
}

void PlayerMotor::BumpInto(PlayerController& other) {
  PlayerController& p = Player();
  const engine::Vec3 a = p.GetTransform().Position();
  const engine::Vec3 b = other.GetTransform().Position();
  const engine::Vec3 f = engine::Vec3(b.x - a.x, 0.0f, b.z - a.z).Normalized() * (p.flyStrengh * 1.5f);
  const bool rivals = other.skin_color.Get() != p.skin_color.Get();
  if (p.IsGiant()) {
    if (p.IsLocalPlayer()) MainGamePlayData::ShakeCamera(3.0f, 0.2f, 0.1f);
    if (rivals && p.IsServer()) other.RpcFly();
  } else if (p.skillSpeed > 1.0f) {
    if (rivals && p.IsServer()) other.RpcFly();
  } else {
    if (physics::RigidBody* body = other.Body()) body->AddForce(f);
    if (physics::RigidBody* body = p.Body()) body->AddForce(f * -1.0f);
  }
}

}  // namespace gameplay

#include "gameplay/match/MainGamePlayData.h"

#include <limits>

#include "framework/GamePlayController.h"
#include "framework/Injector.h"
#include "gameplay/GroundBlockController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/rig/CameraBody.h"
#include "platform/rig/CameraNoise.h"
#include "platform/rig/VirtualCamera.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTweens.h"
#include "services/native/QH_APIController.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/player/PlayerSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {
namespace {

struct RigCache {
  engine::Ref<rig::VirtualCamera> camera;
  engine::Ref<rig::CameraBody> body;
  engine::Ref<rig::CameraNoise> noise;
};
engine::EngineLocal<RigCache> rigCache;

}  // namespace

MainGamePlayData::MainGamePlayData(const MainGamePlayData& other)
    : Cloneable(other),
      resultCameraPosition(other.resultCameraPosition),
      fovRange(other.fovRange),
      cameraFollowMaxY(other.cameraFollowMaxY),
      softZoneSize(other.softZoneSize),
      jumpSoftZoneSize(other.jumpSoftZoneSize),
      cleanUpSoftZoneSize(other.cleanUpSoftZoneSize),
      prepareCameraDistance(other.prepareCameraDistance),
      defalutCameraDistance(other.defalutCameraDistance),
      giantCameraDistance(other.giantCameraDistance),
      jumpCameraDistance(other.jumpCameraDistance),
      cleanCameraDistance(other.cleanCameraDistance),
      revertCameraDistance(other.revertCameraDistance),
      watchShowCameraDistance(other.watchShowCameraDistance) {}

void MainGamePlayData::InjectMembers(framework::Injector& inject) {
  AssetGamePlayData::InjectMembers(inject);
  inject(backgroundMusicSystem);
  inject(playerSystem);
  inject(currencySystem);
  inject(runtimePlayerSystem);
  inject(groundBlockController);
}

void MainGamePlayData::Init() {
  engine::Node* folder = engine::Node::Create("Temp");
  folder->GetTransform().SetPosition(engine::Vec3{});
  TempFolder = engine::Ref<engine::Transform>(&folder->GetTransform());
}

// The match steps come with the match; until then each ends at once.
engine::Routine MainGamePlayData::OnEnterGame() { co_return; }
engine::Routine MainGamePlayData::GamePlay() {
  if (gamePlayController() != nullptr) gamePlayController()->SuccessGamePlay();
  co_return;
}
engine::Routine MainGamePlayData::GameResult() { co_return; }
engine::Task<bool> MainGamePlayData::OnContinueFlow() { co_return false; }

void MainGamePlayData::DoCleanUp() { ++cleanUpCalls_; }

float MainGamePlayData::GetEnergyRatio() const {
  PlayerController* local = runtimePlayerSystem != nullptr ? runtimePlayerSystem->GetLocalPlayer() : nullptr;
  return local != nullptr ? local->currentEnergy.Get() / PlayerController::kFullEnergy : 0.0f;
}

bool MainGamePlayData::IsEnergyAvailable() const {
  PlayerController* local = runtimePlayerSystem != nullptr ? runtimePlayerSystem->GetLocalPlayer() : nullptr;
  if (local == nullptr) return false;
  return local->currentEnergy.Get() >= PlayerController::kFullEnergy ||
         local->CurrentSkill.Get() != systems::SkillType::NoSkill;
}

void MainGamePlayData::UseEnergy() {
  PlayerController* local = runtimePlayerSystem != nullptr ? runtimePlayerSystem->GetLocalPlayer() : nullptr;
  if (local != nullptr) local->CmdUseEnergy();
}

utility::PoolableObject* MainGamePlayData::GenerateItemOnServer(utility::PoolableObject* objectTemplate,
                                                                engine::Vec3 position, engine::Quat rotation) {
  net::NetWorld* world = net::NetWorld::Find(engine::CurrentEngine());
  NetworkObjectPool* pool = NetworkObjectPool::Instance();
  if (world == nullptr || !world->Server().Active() || pool == nullptr) return nullptr;
  utility::PoolableObject* item = pool->GenerateItem(objectTemplate, position, rotation, TempFolder.Get());
  if (item == nullptr) return nullptr;
  if (!world->Server().Spawn(item->GetNode())) {
    item->RecoverSelf();
    return nullptr;
  }
  return item;
}

utility::PoolableObject* MainGamePlayData::GetNearestBall(engine::Vec3 position) const {
  utility::PoolableObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : balls) {
    utility::PoolableObject* ball = ref.Get();
    if (ball == nullptr || ball->IsIdleInPool()) continue;
    const float d = (ball->GetTransform().Position() - position).SqrMagnitude();
    if (d < best) {
      best = d;
      nearest = ball;
    }
  }
  return nearest;
}

rig::VirtualCamera* MainGamePlayData::RigCamera() {
  RigCache& cache = rigCache.Get();
  if (!cache.camera) cache.camera = engine::Ref<rig::VirtualCamera>(rig::VirtualCamera::First());
  return cache.camera.Get();
}

namespace {

// A piece on the rig camera's node, cached and found again once gone.
template <class T>
T* CachedOnRigCamera(engine::Ref<T>& slot, T* (rig::VirtualCamera::*find)() const) {
  if (!slot) {
    rig::VirtualCamera* camera = MainGamePlayData::RigCamera();
    slot = engine::Ref<T>(camera != nullptr ? (camera->*find)() : nullptr);
  }
  return slot.Get();
}

}  // namespace

rig::CameraBody* MainGamePlayData::RigComponentBase() {
  return CachedOnRigCamera(rigCache.Get().body, &rig::VirtualCamera::Body);
}

rig::CameraNoise* MainGamePlayData::RigChaneelPerlin() {
  return CachedOnRigCamera(rigCache.Get().noise, &rig::VirtualCamera::Noise);
}

void MainGamePlayData::ShakeCamera(float force, float duration, float time) {
  if (force > 0.0f && force < 2.0f) {
    services::QH_APIController::VibrationAsPop();
  } else {
    services::QH_APIController::VibrationAsPeek();
  }
  rig::CameraNoise* noise = RigChaneelPerlin();
  if (noise == nullptr) return;
  engine::Ref<rig::CameraNoise> target(noise);
  const auto get = [target] { return target ? target->AmplitudeGain() : 0.0f; };
  const auto set = [target](float v) {
    if (target) target->SetAmplitudeGain(v);
  };
  tween::NewSequence()
      .Append(tween::To<float>(get, set, force, time))
      .AppendInterval(duration)
      .Append(tween::To<float>(get, set, 0.0f, time));
}

}  // namespace gameplay

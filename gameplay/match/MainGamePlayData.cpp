#include "gameplay/match/MainGamePlayData.h"

#include <algorithm>
#include <limits>

#include "framework/GamePlayController.h"
#include "framework/Injector.h"
#include "gameplay/arena/presentation/AmbientController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundBlockView.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/links/NullLiveRankLink.h"
#include "gameplay/links/NullMusicTimeline.h"
#include "gameplay/links/NullPageLink.h"
#include "gameplay/links/NullResultInfo.h"
#include "gameplay/links/NullSongPreview.h"
#include "gameplay/links/NullTransitionCover.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/rig/CameraBody.h"
#include "platform/rig/CameraNoise.h"
#include "platform/rig/VirtualCamera.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTweens.h"
#include "services/native/QH_APIController.h"
#include "systems/audio/AudioController.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/NullAnalyticsEvents.h"
#include "systems/links/NullSkinPreview.h"
#include "systems/links/NullTrailSpawner.h"
#include "systems/player/PlayerSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "utility/pool/PoolableObject.h"
#include "utility/singleton/RoutineManager.h"

namespace gameplay {
namespace {

struct RigCache {
  engine::Ref<rig::VirtualCamera> camera;
  engine::Ref<rig::CameraBody> body;
  engine::Ref<rig::CameraNoise> noise;
};
engine::EngineLocal<RigCache> rigCache;

// Each seam falls back to its null version until injection finds the real one.
void UseNullSeams(MainGamePlayData& rules) {
  rules.pageLink = &NullPageLink::Instance();
  rules.liveRank = &NullLiveRankLink::Instance();
  rules.musicTimeline = &NullMusicTimeline::Instance();
  rules.resultInfo = &NullResultInfo::Instance();
  rules.transitionCover = &NullTransitionCover::Instance();
  rules.songPreview = &NullSongPreview::Instance();
  rules.playerViewImage = &systems::NullSkinPreview::Instance();
  rules.trailSpawner = &systems::NullTrailSpawner::Instance();
  rules.analytics = &systems::NullAnalyticsEvents::Instance();
}

}  // namespace

MainGamePlayData::MainGamePlayData() { UseNullSeams(*this); }

MainGamePlayData::MainGamePlayData(const MainGamePlayData& other)
    : Cloneable(other),
      sfxGetReward(other.sfxGetReward),
      timeoutClip(other.timeoutClip),
      countDownSFX(other.countDownSFX),
      sfxCleanUpFly(other.sfxCleanUpFly),
      counting3(other.counting3),
      counting2(other.counting2),
      counting1(other.counting1),
      dyeBallTemplate(other.dyeBallTemplate),
      resultCurve(other.resultCurve),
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
      watchShowCameraDistance(other.watchShowCameraDistance) {
  UseNullSeams(*this);
}

void MainGamePlayData::InjectMembers(framework::Injector& inject) {
  AssetGamePlayData::InjectMembers(inject);
  inject(backgroundMusicSystem);
  inject(playerSystem);
  inject(currencySystem);
  inject(runtimePlayerSystem);
  inject(groundBlockController);
  inject(audioController);
  inject(ambientController);
  inject(pageLink);
  inject(liveRank);
  inject(musicTimeline);
  inject(resultInfo);
  inject(transitionCover);
  inject(songPreview);
  inject(playerViewImage);
  inject(trailSpawner);
  inject(analytics);
}

void MainGamePlayData::Init() {
  engine::Node* folder = engine::Node::Create("Temp");
  folder->GetTransform().SetPosition(engine::Vec3{});
  TempFolder = engine::Ref<engine::Transform>(&folder->GetTransform());
}

void MainGamePlayData::OnEnterLobby() {
  if (backgroundMusicSystem != nullptr) {
    const std::vector<systems::SongStatus>& songs = backgroundMusicSystem->GetSongs();
    if (!songs.empty()) {
      const int pick = engine::CurrentEngine().GetRandom().Range(0, static_cast<int>(songs.size()));
      currentSong = songs[static_cast<std::size_t>(pick)].data;
    }
    backgroundMusicSystem->ResetAllBpm();
  }
  if (audioController != nullptr) audioController->PlayLobbyMusic();
  pageLink->StartChangePage("Home");
}

void MainGamePlayData::OnGameValueReset() {
  hasDouble = false;
  IsDisco = false;
  currentCoin = 0.0f;
  currentKey = 0.0f;
  clientGamePlay = false;
  currentCleanUpIndex = 0;
  alreadyCleanUpIndex.clear();
  playMoveTipHide = false;
  if (rig::CameraNoise* noise = RigChaneelPerlin()) noise->SetAmplitudeGain(0.0f);
  balls.clear();
  if (groundBlockController != nullptr) groundBlockController->CalculateScore(true);
  if (ambientController != nullptr) ambientController->SetSpeedLine(0.0f);
  // This match's record starts here.
  resultStep_ = 0;
  rankStored_ = -1;
  rankRewardAdded_ = false;
  storedThisMatch_ = false;
  entryStartedHost_ = false;
  entryComputers_.clear();
  outcome = MatchOutcome{};
  if (currencySystem != nullptr) {
    outcome.coinsBefore = outcome.coinsAfter = currencySystem->Amount(systems::CurrencyType::Coin);
    outcome.keysBefore = outcome.keysAfter = currencySystem->Amount(systems::CurrencyType::Key);
  }
}

void MainGamePlayData::DoCleanUp() {
  utility::RoutineManager* host = utility::RoutineManager::Instance();
  if (host == nullptr) return;
  cleanUpRoutine = host->StartRoutine(ReadyCleanUp());
}

void MainGamePlayData::SpawnBall(bool randomPosition, int ballCount, float spawnHeight, float dyaBallrandomRange) {
  // The dye ball comes with the arena's items; without its template there is nothing to drop.
  if (!dyeBallTemplate) {
    engine::Log::Debug("SpawnBall: no dye-ball template");
    return;
  }
  engine::Vec3 center{};
  if (randomPosition && groundBlockController != nullptr) {
    if (GroundBlockView* block = groundBlockController->GetRandomBlock()) center = block->GetTransform().Position();
  }
  engine::Random& random = engine::CurrentEngine().GetRandom();
  for (int i = 0; i < ballCount; ++i) {
    const float r1 = random.Range(-1.0f, 1.0f);
    const float r2 = random.Range(-1.0f, 1.0f);
    const engine::Vec3 at = center + engine::Vec3(r1 * dyaBallrandomRange, spawnHeight, r2 * dyaBallrandomRange);
    utility::PoolableObject* ball = GenerateItemOnServer(dyeBallTemplate.Get(), at, engine::Quat::Identity());
    if (ball == nullptr) continue;
    if (auto* body = ball->GetComponentInChildren<physics::RigidBody>(true)) body->SetVelocity({0.0f, -50.0f, 0.0f});
    balls.emplace_back(ball);
  }
}

int MainGamePlayData::RankReward(int rank) {
  switch (rank) {
    case 0:
      return 12;
    case 1:
      return 6;
    case 2:
      return 3;
    default:
      return 1;
  }
}

int MainGamePlayData::Stars(float share, engine::Vec3 starStep) {
  if (share >= starStep.z) return 3;
  if (share >= starStep.y) return 2;
  if (share >= starStep.x) return 1;
  return 0;
}

std::vector<systems::ColorType> MainGamePlayData::ColorOrder(const ColorCounts& scores,
                                                             const std::vector<systems::ColorType>& colors) {
  std::vector<systems::ColorType> order;
  for (int c = 0; c < 5; ++c) {
    const auto colour = static_cast<systems::ColorType>(c);
    if (std::find(colors.begin(), colors.end(), colour) != colors.end()) order.push_back(colour);
  }
  std::stable_sort(order.begin(), order.end(), [&scores](systems::ColorType a, systems::ColorType b) {
    return scores[static_cast<std::size_t>(a)] > scores[static_cast<std::size_t>(b)];
  });
  return order;
}

int MainGamePlayData::RankAmong(const ColorCounts& scores, const std::vector<systems::ColorType>& colors,
                                systems::ColorType local) {
  const std::vector<systems::ColorType> order = ColorOrder(scores, colors);
  const auto at = std::find(order.begin(), order.end(), local);
  return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

bool MainGamePlayData::IsActiveHost() const {
  net::NetWorld* world = net::NetWorld::Find(engine::CurrentEngine());
  return world != nullptr && world->Server().Active();
}

MurloNetworkManager* MainGamePlayData::NetworkManager() const { return MurloNetworkManager::Current(); }

PlayerController* MainGamePlayData::LocalPlayer() const {
  return runtimePlayerSystem != nullptr ? runtimePlayerSystem->GetLocalPlayer() : nullptr;
}

void MainGamePlayData::PlaySfx(audio::AudioClip* clip, bool voice) {
  if (audioController == nullptr) return;
  audioController->PlaySFX(clip, voice ? systems::AudioController::AudioOutput::Voice
                                       : systems::AudioController::AudioOutput::Sfx);
}

bool MainGamePlayData::Headless() { return !engine::CurrentEngine().GetPlatform().HasWindow(); }

void MainGamePlayData::PostAutoPress() {
  auto* platform = dynamic_cast<engine::HeadlessPlatform*>(&engine::CurrentEngine().GetPlatform());
  if (platform == nullptr) return;
  engine::PlatformEvent down;
  down.kind = engine::PlatformEventKind::PointerDown;
  down.pointerId = -1;
  platform->Post(down);
  engine::PlatformEvent up = down;
  up.kind = engine::PlatformEventKind::PointerUp;
  platform->Post(up);
}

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

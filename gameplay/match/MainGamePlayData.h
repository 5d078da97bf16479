#pragma once
// The game's match rules object: the song, the match's coin and key counters, the one spawn point of
// networked arena items, the local player's energy, the camera tuning and the camera shake. Its match
// steps are stand-ins that end at once until the match is built on it.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/AssetGamePlayData.h"
#include "gameplay/match/MatchEvents.h"
#include "gameplay/match/MatchOutcome.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "systems/song/BackgroundMusic.h"

namespace engine {
class Transform;
}

namespace rig {
class CameraBody;
class CameraNoise;
class VirtualCamera;
}  // namespace rig

namespace systems {
class BackgroundMusicSystem;
class CurrencySystem;
class PlayerSystem;
}  // namespace systems

namespace utility {
class PoolableObject;
}

namespace gameplay {

class GroundBlockController;
class RuntimePlayerSystem;

class MainGamePlayData : public engine::Cloneable<MainGamePlayData, framework::AssetGamePlayData> {
 public:
  MainGamePlayData() = default;
  // Copies the editor data only.
  MainGamePlayData(const MainGamePlayData& other);

  // Injected.
  systems::BackgroundMusicSystem* backgroundMusicSystem = nullptr;
  systems::PlayerSystem* playerSystem = nullptr;
  systems::CurrencySystem* currencySystem = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;
  GroundBlockController* groundBlockController = nullptr;

  // Match state.
  std::optional<systems::BackgroundMusic> currentSong;
  float currentCoin = 0.0f;
  float currentKey = 0.0f;
  engine::Ref<engine::Transform> TempFolder;
  std::vector<engine::Ref<utility::PoolableObject>> balls;
  float generateEnergyTimer = 0.0f;
  bool playMoveTipHide = false;
  int currentCleanUpIndex = 0;
  std::vector<int> alreadyCleanUpIndex;
  bool clientGamePlay = false;
  engine::RoutineHandle cleanUpRoutine;
  bool IsCleanUpRunning() const { return cleanUpRoutine.Running(); }
  bool resultEnd = false;
  bool hasDouble = false;
  engine::Vec3 resultCameraPosition{0.0f, 115.0f, -70.0f};
  bool IsDisco = false;

  // The match's milestones, and what the last (or running) match came to on this peer.
  MatchEvents events;
  MatchOutcome outcome;

  // Camera tuning.
  engine::Vec2 fovRange{30.0f, 40.0f};
  float cameraFollowMaxY = 50.0f;
  engine::Vec2 softZoneSize{0.5f, 0.5f};
  engine::Vec2 jumpSoftZoneSize{0.5f, 0.5f};
  engine::Vec2 cleanUpSoftZoneSize{0.0f, 0.0f};
  float prepareCameraDistance = 25.0f;
  float defalutCameraDistance = 45.0f;
  float giantCameraDistance = 50.0f;
  float jumpCameraDistance = 70.0f;
  float cleanCameraDistance = 70.0f;
  float revertCameraDistance = 70.0f;
  float watchShowCameraDistance = 70.0f;

  void InjectMembers(framework::Injector& inject) override;

  // Makes the "Temp" folder of spawned items.
  void Init() override;
  void OnEnterLobby() override {}
  void OnGameValueReset() override {}
  engine::Routine OnEnterGame() override;
  engine::Routine GamePlay() override;
  void OnLeaveGame() override {}
  void OnGameSuccess() override {}
  void OnGameLose() override {}
  engine::Routine GameResult() override;
  void OnGameEnd() override {}
  void OnGameFaild() override {}
  engine::Task<bool> OnContinueFlow() override;
  bool IsContinueAvailable() const override { return false; }
  void OnContinue() override {}
  void OnGUI() override {}

  // Match-wide operations.
  void AddCoin(float amount) { currentCoin += amount; }
  void AddKey(float amount) { currentKey += amount; }
  int GetCoin() const { return static_cast<int>(currentCoin); }
  int GetKey() const { return static_cast<int>(currentKey); }
  float GetEnergyRatio() const;
  bool IsEnergyAvailable() const;
  void UseEnergy();
  // Host only: a pooled instance spawned on every peer, or null on a guest or when the pool gives none.
  utility::PoolableObject* GenerateItemOnServer(utility::PoolableObject* objectTemplate, engine::Vec3 position,
                                                engine::Quat rotation);
  // The nearest ball that is still out; balls back in their pool or gone are skipped.
  utility::PoolableObject* GetNearestBall(engine::Vec3 position) const;
  // The clean-up sequence; a stand-in that records its calls until the match gives it its body.
  void DoCleanUp();
  int CleanUpCalls() const { return cleanUpCalls_; }

  // Vibrates, then shakes the rig camera's noise up to `force` over `time`, holds it for `duration` and
  // brings it back to 0 over `time`.
  static void ShakeCamera(float force, float duration, float time);

  // The engine's rig pieces, found on first use and again once the found one is gone.
  static rig::VirtualCamera* RigCamera();
  static rig::CameraBody* RigComponentBase();
  static rig::CameraNoise* RigChaneelPerlin();

 private:
  int cleanUpCalls_ = 0;
};

}  // namespace gameplay

#pragma once
// The game's match rules object: the song, the match's coin and key counters, the one spawn point of
// networked arena items, the local player's energy, the camera tuning and the camera shake, and the
// match's steps: the entry with its count-down (MainGamePlayDataEntry.cpp), the play loops with the
// clean-ups (MainGamePlayDataPlay.cpp) and the result with its rewards (MainGamePlayDataResult.cpp).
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
#include "systems/player/PlayModeData.h"
#include "systems/song/BackgroundMusic.h"

namespace audio {
class AudioClip;
}

namespace engine {
class Template;
class Transform;
}

namespace rig {
class CameraBody;
class CameraNoise;
class VirtualCamera;
}  // namespace rig

namespace systems {
class AudioController;
class BackgroundMusicSystem;
class CurrencySystem;
class IAnalyticsEvents;
class ISkinPreview;
class ITrailSpawner;
class PlayerSystem;
}  // namespace systems

namespace utility {
class PoolableObject;
}

namespace gameplay {

class AmbientController;
class GroundBlockController;
class ILiveRankLink;
class IMusicTimeline;
class IPageLink;
class IResultInfo;
class ISongPreview;
class ITransitionCover;
class MurloNetworkManager;
class PlayerController;
class RuntimePlayerSystem;

class MainGamePlayData : public engine::Cloneable<MainGamePlayData, framework::AssetGamePlayData> {
 public:
  // How long the host waits for every player's loading flag after its own player's drop, and a guest
  // for the count-down to start.
  static constexpr double kHostLoadingLimit = 10.0;
  static constexpr double kGuestLoadingLimit = 20.0;
  // Headless autoplay closes the result this long after the step that waits for it begins.
  static constexpr double kAutoCloseDelay = 1.0;
  // Headless autoplay closes the result (tests that play the result's part by hand turn it off).
  bool autoCloseResult = true;

  MainGamePlayData();
  // Copies the editor data only.
  MainGamePlayData(const MainGamePlayData& other);

  // Injected.
  systems::BackgroundMusicSystem* backgroundMusicSystem = nullptr;
  systems::PlayerSystem* playerSystem = nullptr;
  systems::CurrencySystem* currencySystem = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;
  GroundBlockController* groundBlockController = nullptr;
  systems::AudioController* audioController = nullptr;
  AmbientController* ambientController = nullptr;
  // The seams to the screens; each falls back to its null version.
  IPageLink* pageLink;
  ILiveRankLink* liveRank;
  IMusicTimeline* musicTimeline;
  IResultInfo* resultInfo;
  ITransitionCover* transitionCover;
  ISongPreview* songPreview;
  systems::ISkinPreview* playerViewImage;
  systems::ITrailSpawner* trailSpawner;
  systems::IAnalyticsEvents* analytics;

  // Editor data.
  engine::Ref<audio::AudioClip> sfxGetReward, timeoutClip, countDownSFX, sfxCleanUpFly;
  engine::Ref<audio::AudioClip> counting3, counting2, counting1;
  engine::Ref<utility::PoolableObject> dyeBallTemplate;
  engine::AnimationCurve resultCurve;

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
  void OnEnterLobby() override;
  void OnGameValueReset() override;
  engine::Routine OnEnterGame() override;
  engine::Routine GamePlay() override;
  void OnLeaveGame() override;
  void OnGameSuccess() override;
  void OnGameLose() override;
  engine::Routine GameResult() override;
  void OnGameEnd() override;
  void OnGameFaild() override;
  engine::Task<bool> OnContinueFlow() override;
  bool IsContinueAvailable() const override { return true; }
  void OnContinue() override;
  void OnGUI() override {}

  // Entry.
  engine::Routine GameStartCountDown();
  // Play.
  engine::Routine ServerGamePlay(systems::PlayModeData mode);
  engine::Routine ClientGamePlay(systems::PlayModeData mode);
  float GetCleanUpPrepareTime() const;
  engine::Routine ReadyCleanUp();
  // Result.
  void ResultComplete();
  void DoubleCoin();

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
  // Starts the clean-up sequence on RoutineManager; on a guest the clean-up message calls it.
  void DoCleanUp();
  // Host only: dye balls dropped around a random cell (or the origin) from `spawnHeight`.
  void SpawnBall(bool randomPosition, int ballCount, float spawnHeight, float dyaBallrandomRange);

  // Vibrates, then shakes the rig camera's noise up to `force` over `time`, holds it for `duration` and
  // brings it back to 0 over `time`.
  static void ShakeCamera(float force, float duration, float time);

  // The engine's rig pieces, found on first use and again once the found one is gone.
  static rig::VirtualCamera* RigCamera();
  static rig::CameraBody* RigComponentBase();
  static rig::CameraNoise* RigChaneelPerlin();

  // The coins per team for a rank (0 first); any other rank, -1 included, earns 1.
  static int RankReward(int rank);
  // 0 to 3 stars for a share against the mode's thresholds.
  static int Stars(float share, engine::Vec3 starStep);
  // The local colour's place among `colors` by score, descending, ties in colour order; -1 when absent.
  static int RankAmong(const ColorCounts& scores, const std::vector<systems::ColorType>& colors,
                       systems::ColorType local);
  // The match's colours (of the registered players) by score, descending, ties in colour order.
  static std::vector<systems::ColorType> ColorOrder(const ColorCounts& scores,
                                                    const std::vector<systems::ColorType>& colors);

  // The result step that runs now (1 to 12), 0 outside the result.
  int ResultStep() const { return resultStep_; }
  // The entry made this match's local host.
  bool EntryStartedHost() const { return entryStartedHost_; }

 private:
  bool IsActiveHost() const;
  MurloNetworkManager* NetworkManager() const;
  PlayerController* LocalPlayer() const;
  void PlaySfx(audio::AudioClip* clip, bool voice = false);
  void HideMoveTipOnPress();
  // The five counts the host's grid holds now.
  ColorCounts GridCounts() const;
  ColorCounts StoredScores() const;
  void RecordCount(const ColorCounts& added, int index, float songTime);
  void FillEntry(const systems::PlayModeData& mode);
  void FillResult(const systems::PlayModeData& mode, PlayerController* local);
  std::uint64_t GridHash() const;
  void SpawnCoinTrails(int count);
  void SendResultEvent();
  // Posts a press of the primary pointer when the engine has no window (headless autoplay).
  static void PostAutoPress();
  static bool Headless();
  // The result's continue inputs went down this frame (read once per frame).
  bool ContinuePressed();
  bool continuePadHeld_ = false;

  int resultStep_ = 0;
  int rankStored_ = -1;
  bool rankRewardAdded_ = false;
  bool storedThisMatch_ = false;
  bool entryStartedHost_ = false;
  std::vector<engine::Ref<PlayerController>> entryComputers_;
};

}  // namespace gameplay

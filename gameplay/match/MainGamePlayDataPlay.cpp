// The match's play: the host's clock (the end of the song, the energy items, the clean-ups), the
// guest's wait for the host's end, and the clean-up sequence every peer runs once per clean-up.
#include <algorithm>

#include "framework/GamePlayController.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/GameCompleteMessage.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/links/ILiveRankLink.h"
#include "gameplay/links/IMusicTimeline.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "systems/audio/AudioController.h"
#include "systems/player/PlayerSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "utility/time/Yielders.h"

namespace gameplay {
namespace {

net::NetServer* ActiveServer() {
  net::NetWorld* world = net::NetWorld::Find(engine::CurrentEngine());
  return world != nullptr && world->Server().Active() ? &world->Server() : nullptr;
}

}  // namespace

ColorCounts MainGamePlayData::GridCounts() const {
  ColorCounts counts{};
  if (groundBlockController == nullptr) return counts;
  const auto& cells = groundBlockController->Grid().CellsPerColor();
  for (std::size_t c = 0; c < counts.size() && c < cells.size(); ++c) counts[c] = cells[c];
  return counts;
}

void MainGamePlayData::RecordCount(const ColorCounts& added, int index, float songTime) {
  outcome.counts.push_back(added);
  MatchCleanUp cleanUp;
  cleanUp.index = index;
  cleanUp.songTime = songTime;
  cleanUp.counts = added;
  if (index >= 0) events.CleanUp.Raise(cleanUp);
}

void MainGamePlayData::HideMoveTipOnPress() {
  if (playMoveTipHide || !engine::Input::Current().PrimaryDown()) return;
  playMoveTipHide = true;
  pageLink->LeaveElement("Play", "PlayMoveTip");
}

float MainGamePlayData::GetCleanUpPrepareTime() const {
  const float secPerBeat = backgroundMusicSystem != nullptr ? backgroundMusicSystem->CurrentSecPerBeat : 0.0f;
  return secPerBeat * 3.0f + 1.0f;
}

engine::Routine MainGamePlayData::GamePlay() {
  const systems::PlayModeData mode = playerSystem != nullptr ? playerSystem->GetCurrentPlayMode() : systems::PlayModeData{};
  if (IsActiveHost()) {
    engine::Routine loop = ServerGamePlay(mode);
    co_await loop;
  } else {
    clientGamePlay = true;
    engine::Routine loop = ClientGamePlay(mode);
    co_await loop;
  }
  if (mode.needCleanUp && groundBlockController != nullptr) {
    if (IsActiveHost()) {
      const double songTime = audioController != nullptr ? audioController->GetMusicPlayTime() : 0.0;
      RecordCount(GridCounts(), -1, static_cast<float>(songTime));
    }
    groundBlockController->CalculateScore(false);
  }
  PlaySfx(timeoutClip.Get());
  events.PlayEnded.Raise();
  if (framework::GamePlayController* controller = gamePlayController()) controller->SuccessGamePlay();
}

engine::Routine MainGamePlayData::ServerGamePlay(systems::PlayModeData mode) {
  for (;;) {
    const double p = audioController != nullptr ? audioController->GetMusicPlayTime() : 0.0;
    const double ending = currentSong ? currentSong->endingTimeCode : 0.0;
    // Written so that no number (0 / 0) and infinity end the match too.
    bool end = !(p / ending <= 1.0);
#ifdef MURLO_DEBUG_BUILD
    end = end || engine::Input::Current().KeyDown(engine::Key::K);
#endif
    if (end) {
      if (net::NetServer* server = ActiveServer()) server->SendToAll(GameCompleteMessage{});
      co_return;
    }
    HideMoveTipOnPress();
    if (generateEnergyTimer <= 0.0f) {
      if (groundBlockController != nullptr) groundBlockController->GenerateEnergy();
      generateEnergyTimer = engine::CurrentEngine().GetRandom().Range(1.5f, 3.0f);
    }
    const float t = currentSong ? currentSong->GetNextCleanUpTime(currentCleanUpIndex) : -1.0f;
    if (t > 0.0f && mode.needCleanUp && p >= static_cast<double>(t - GetCleanUpPrepareTime()) &&
        std::find(alreadyCleanUpIndex.begin(), alreadyCleanUpIndex.end(), currentCleanUpIndex) ==
            alreadyCleanUpIndex.end()) {
      alreadyCleanUpIndex.push_back(currentCleanUpIndex);
      DoCleanUp();
      if (net::NetServer* server = ActiveServer()) server->SendToAll(CleanUpMessage{});
    }
    generateEnergyTimer -= static_cast<float>(engine::RoutineDeltaTime());
    co_await engine::NextFrame{};
  }
}

engine::Routine MainGamePlayData::ClientGamePlay(systems::PlayModeData /*mode*/) {
  while (clientGamePlay) {
    HideMoveTipOnPress();
    co_await engine::NextFrame{};
  }
}

engine::Routine MainGamePlayData::ReadyCleanUp() {
  const int index = currentCleanUpIndex;
  musicTimeline->ShowCleanUpHint(currentCleanUpIndex);
  liveRank->ClearUpStart();
  co_await utility::Yielders::GetWaitForSeconds(1.0f);
  PlaySfx(counting3.Get(), true);
  musicTimeline->ShowText("3", 0.2f);
  co_await utility::Yielders::GetWaitForSeconds(0.2f);
  PlaySfx(counting2.Get(), true);
  musicTimeline->ShowText("2", 0.2f);
  co_await utility::Yielders::GetWaitForSeconds(0.2f);
  PlaySfx(counting1.Get(), true);
  musicTimeline->ShowText("1", 0.2f);
  co_await utility::Yielders::GetWaitForSeconds(0.2f);
  musicTimeline->HideBubble();
  PlayerController* local = LocalPlayer();
  const bool host = IsActiveHost();
  if (host && runtimePlayerSystem != nullptr) {
    for (PlayerController* ai : runtimePlayerSystem->GetAIPlayers()) ai->CmdBubbleEffect(true);
  }
  if (host && groundBlockController != nullptr) {
    const double songTime = audioController != nullptr ? audioController->GetMusicPlayTime() : 0.0;
    RecordCount(GridCounts(), index, static_cast<float>(songTime));
    groundBlockController->CalculateScore(false);
  }
  co_await utility::Yielders::GetWaitForSeconds(0.65f);
  PlaySfx(sfxCleanUpFly.Get());
  local = LocalPlayer();
  if (local != nullptr) local->CleanUpStart();
  if (IsActiveHost() && runtimePlayerSystem != nullptr) {
    for (PlayerController* ai : runtimePlayerSystem->GetAIPlayers()) ai->CleanUpStart();
  }
  co_await utility::Yielders::GetWaitForSeconds(1.0f);
  if (groundBlockController != nullptr) {
    engine::Routine sweep = groundBlockController->CleanUp();
    co_await sweep;
  }
  liveRank->CleanUpEnd();
  local = LocalPlayer();
  if (local != nullptr) local->CleanUpEnd();
  if (IsActiveHost() && runtimePlayerSystem != nullptr) {
    for (PlayerController* ai : runtimePlayerSystem->GetAIPlayers()) ai->CleanUpEnd();
  }
  ++currentCleanUpIndex;
  musicTimeline->HideCleanUpHint();
  cleanUpRoutine = engine::RoutineHandle{};
}

}  // namespace gameplay

// The match's entry: the session, the loading page while the host fills the empty seats, the ground,
// the players' drop, the wait for every player's loading flag, the count-down and the song.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "gameplay/arena/presentation/AmbientController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/links/ILiveRankLink.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/links/ISongPreview.h"
#include "gameplay/links/ITransitionCover.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/Executor.h"
#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/text/Label.h"
#include "systems/audio/AudioController.h"
#include "systems/links/ISkinPreview.h"
#include "systems/player/PlayerSystem.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {
namespace {

constexpr const char* kPlayLoading = "PlayLoading";
constexpr const char* kPlay = "Play";

std::string Format(const std::string& pattern, int a, int b = 0) {
  std::string out = pattern;
  const auto put = [&out](const std::string& key, int value) {
    const auto at = out.find(key);
    if (at != std::string::npos) out.replace(at, key.size(), std::to_string(value));
  };
  put("{0}", a);
  put("{1}", b);
  return out;
}

void SetLabel(ui::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void SetAlpha(ui::Label* label, float alpha) {
  if (label == nullptr) return;
  engine::Color c = label->Color();
  c.a = alpha;
  label->SetColor(c);
}

}  // namespace

void MainGamePlayData::FillEntry(const systems::PlayModeData& mode) {
  MatchEntry& entry = outcome.match;
  entry.modeId = mode.id;
  entry.teams = mode.teams;
  entry.players = mode.players;
  entry.fieldX = mode.fieldRange.x;
  entry.fieldY = mode.fieldRange.y;
  entry.cleanUps = mode.needCleanUp;
  if (currentSong) {
    entry.songId = currentSong->id;
    entry.songTitle = currentSong->title;
  }
  entry.seed = engine::CurrentEngine().Config().seed;
  entry.seats.clear();
  if (runtimePlayerSystem == nullptr) return;
  for (PlayerController* p : runtimePlayerSystem->GetCurrentPlayers()) {
    MatchSeat seat;
    seat.index = p->playerIndex.Get();
    seat.name = p->DisplayName.Get().value_or("");
    seat.color = p->skin_color.Get();
    seat.human = !p->isAI;
    entry.seats.push_back(seat);
  }
  std::sort(entry.seats.begin(), entry.seats.end(),
            [](const MatchSeat& a, const MatchSeat& b) { return a.index < b.index; });
}

engine::Routine MainGamePlayData::OnEnterGame() {
  // 1. A session: single play hosts its own.
  net::NetWorld* world = net::NetWorld::Find(engine::CurrentEngine());
  MurloNetworkManager* manager = NetworkManager();
  if (world != nullptr && manager != nullptr && !world->Server().Active() && !world->Client().Connected()) {
    manager->StartMatchHost();
    entryStartedHost_ = true;
  }
  // 2.-3.
  const systems::PlayModeData mode = playerSystem != nullptr ? playerSystem->GetCurrentPlayMode() : systems::PlayModeData{};
  songPreview->StopPreviewRoutine();
  engine::Random& random = engine::CurrentEngine().GetRandom();
  const float fakeLoadingTime = random.Range(1.0f, 2.0f);
  float currentLoadingTime = 0.0f;
  const int total = mode.totalPlayer();
  // 4.
  transitionCover->PlayTrainsitionOnce(TransitionKind::Dot, 0.5f, 0.5f, 0.5f);
  {
    engine::Routine wait = engine::Sleep(0.5);
    co_await wait;
  }
  // 5.
  {
    engine::Routine change = pageLink->ChangePage(kPlayLoading);
    co_await change;
  }
  ui::Label* loadingText = pageLink->FindLinkedLabel(kPlayLoading, "LoadingBG", "TextPlayer");
  SetLabel(loadingText, Format("0/{0}", total));
  // 6.
  if (ambientController != nullptr) ambientController->RandomWorldBG();
  bool isLoadingEndTransitionPlay = false;
  // The host's own player must hold its seat before the empty seats are counted.
  if (IsActiveHost()) {
    double waited = 0.0;
    while (LocalPlayer() == nullptr && waited < kHostLoadingLimit) {
      co_await engine::NextFrame{};
      waited += engine::RoutineDeltaTime();
    }
  }
  // 7. Host: one computer player per frame in the empty seats.
  if (IsActiveHost() && manager != nullptr && world != nullptr) {
    const int connections = world->Server().ConnectionCount();
    if (connections < total) {
      const int needed = total - connections;
      const std::vector<int> empty = manager->GetAllEmptySlot();
      const int made = std::min<int>(needed, static_cast<int>(empty.size()));
      if (made < needed) {
        engine::Log::Warning("Only " + std::to_string(made) + " empty seats for " + std::to_string(needed) +
                             " computer players");
      }
      for (int i = 0; i < made; ++i) {
        if (PlayerController* ai = manager->CreateAIPlayer(empty[static_cast<std::size_t>(i)])) {
          entryComputers_.emplace_back(ai);
        }
        co_await engine::NextFrame{};
      }
      if (runtimePlayerSystem != nullptr) {
        for (PlayerController* ai : runtimePlayerSystem->GetAIPlayers()) ai->PlayerStandBy();
      }
    }
  }
  // 8. The local player, the camera and the ground.
  PlayerController* local = LocalPlayer();
  if (local != nullptr) {
    local->PlayerStandBy();
    local->ChangeYouHint(true);
    local->IsEnterGame = true;
  }
  if (runtimePlayerSystem != nullptr) runtimePlayerSystem->SetFocusToLocalPlayer();
  if (groundBlockController != nullptr) {
    groundBlockController->GenerateOrReset(mode.fieldRange);
    // Walls of an earlier mode would differ between peers: a mode without walls has none.
    if (mode.needWall) {
      groundBlockController->GenerateWall(mode.fieldRange);
    } else {
      groundBlockController->RemoveWall();
    }
  }
  // 9. The fake loading.
  while (currentLoadingTime < fakeLoadingTime) {
    if (currentLoadingTime > fakeLoadingTime - 0.5f && !isLoadingEndTransitionPlay) {
      transitionCover->PlayTrainsitionOnce(TransitionKind::Dot, 0.5f, 0.5f, 0.5f);
      isLoadingEndTransitionPlay = true;
    }
    currentLoadingTime += static_cast<float>(engine::RoutineDeltaTime());
    const float t = std::clamp(currentLoadingTime / fakeLoadingTime, 0.0f, 1.0f);
    SetLabel(loadingText, Format("{0}/{1}", static_cast<int>(static_cast<float>(total) * t), total));
    co_await engine::NextFrame{};
  }
  // 10.
  if (mode.rankBarSnapSide) {
    pageLink->SetBreakPoint("Single");
  } else {
    pageLink->RemoveBreakPoint("Single");
  }
  if (audioController != nullptr) audioController->StopLobbyMusic();
  // 11.
  {
    engine::Routine change = pageLink->ChangePage(kPlay);
    co_await change;
  }
  playerViewImage->SwitchCatching(false);
  if (groundBlockController != nullptr) groundBlockController->CalculateScore(true);
  liveRank->PlayOneTime(true, 0.0f, 0.0f, false);
  // 12. The drop.
  if (IsActiveHost() && runtimePlayerSystem != nullptr) {
    for (PlayerController* ai : runtimePlayerSystem->GetAIPlayers()) ai->FallThePlayer(random.Range(0.1f, 0.8f));
  }
  local = LocalPlayer();
  if (local != nullptr) local->FallThePlayer(0.0f);
  // 13. Every player's loading flag, with a limit on each side.
  {
    double waited = 0.0;
    while (runtimePlayerSystem != nullptr && !runtimePlayerSystem->IsAllLoadingComplete()) {
      if (IsActiveHost()) {
        if (waited >= kHostLoadingLimit) {
          // A stuck or hostile peer does not hold the others on the arena: its connection goes, the match goes on.
          for (PlayerController* p : runtimePlayerSystem->GetCurrentPlayers()) {
            if (p->loadingComplete.Get() || manager == nullptr || world == nullptr) continue;
            const int seat = p->playerIndex.Get();
            const int connection = manager->SeatConnection(seat);
            net::NetConnection* c = connection > 0 ? world->Server().FindConnection(connection) : nullptr;
            if (c == nullptr) continue;
            engine::Log::Warning("The player in seat " + std::to_string(seat) +
                                 " did not finish loading in time: disconnected");
            world->Server().Disconnect(*c);
          }
          break;
        }
      } else if (waited >= kGuestLoadingLimit) {
        engine::Log::Error("The match did not start in time: leaving the room");
        if (framework::GamePlayController* controller = gamePlayController()) controller->QuitGamePlay();
        if (manager != nullptr) manager->ExitRoom();
        co_return;
      }
      co_await engine::NextFrame{};
      waited += engine::RoutineDeltaTime();
    }
  }
  FillEntry(mode);
  events.Entered.Raise(outcome.match);
  // 14.
  {
    engine::Routine countDown = GameStartCountDown();
    co_await countDown;
  }
  // 15.-17.
  local = LocalPlayer();
  if (local != nullptr) local->IsEnterGame = false;
  if (IsActiveHost() && runtimePlayerSystem != nullptr) {
    for (PlayerController* p : runtimePlayerSystem->GetCurrentPlayers()) {
      if (p == local) continue;
      p->ChangeUserInfo(true);
      p->ChangeYouHint(false);
      // A guest's own player is released by its guest (below); the host commands only what it owns.
      if (!p->IsOwnedHere()) continue;
      p->SetKinematic(false);
      p->CmdBubbleEffect(false);
    }
    for (const systems::BallSetting& ball : mode.ballSettings) {
      if (ball.timing != systems::BallTiming::OnStart) continue;
      SpawnBall(ball.randomPosition, ball.amount, 20.0f, ball.range);
      break;
    }
  }
  if (local != nullptr) {
    local->ChangeUserInfo(true);
    local->ChangeYouHint(false);
    local->SetKinematic(false);
    local->CmdBubbleEffect(false);
  }
  // 18.-19.
  if (backgroundMusicSystem != nullptr && currentSong) backgroundMusicSystem->StartSong(*currentSong);
  pageLink->ShowElement(kPlay, "PlayMoveTip");
  events.PlayStarted.Raise();
}

engine::Routine MainGamePlayData::GameStartCountDown() {
  PlaySfx(countDownSFX.Get());
  double time = 3.0;
  pageLink->ShowElement(kPlay, "CountDownText");
  ui::Label* text = pageLink->FindLinkedLabel(kPlay, "CountDownText", "num");
  int cache = -1;
  for (;;) {
    if (!(time > 0.0)) break;
    time -= engine::RoutineDeltaTime();
    const int n = static_cast<int>(time) + 1;
    if (n != cache) {
      cache = n;
      if (text != nullptr) {
        SetAlpha(text, 1.0f);
        text->SetFontSize(480.0f);
        tween::FontSize(*text, 320.0f, 0.9);
        text->SetText(std::to_string(n));
      }
      events.CountDown.Raise(n);
    }
    co_await engine::NextFrame{};
  }
  pageLink->LeaveElement(kPlay, "CountDownText");
  SetAlpha(text, 0.0f);
}

}  // namespace gameplay

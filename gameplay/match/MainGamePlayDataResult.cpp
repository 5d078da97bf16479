// The match's result and end: rank, stars and coins from this peer's own scores, the store at the
// moments the player's records rely on, the doubling offer, the interstitial, and the way back to the
// lobby (also after a quit, which stores nothing).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/GamePlayController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/arena/presentation/AmbientController.h"
#include "gameplay/links/ILiveRankLink.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/links/IResultInfo.h"
#include "gameplay/links/ITransitionCover.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/Executor.h"
#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/prefs/PrefsBatch.h"
#include "platform/rig/VirtualCamera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RectTransformTweens.h"
#include "services/ads/AdFactory.h"
#include "systems/audio/AudioController.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/IAnalyticsEvents.h"
#include "systems/links/ISkinPreview.h"
#include "systems/links/ITrailSpawner.h"
#include "systems/player/PlayerSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {
namespace {

constexpr const char* kResultBars[3][3] = {
    {"BottomBGDark", "BottomBGDarkStartLoc", "BottomBGDarkEndLoc"},
    {"BottomBGLight", "BottomBGLightStartLoc", "BottomBGLightEndLoc"},
    {"TopBGLight", "TopBGLightStartLoc", "TopBGLightEndLoc"},
};

std::vector<systems::ColorType> MatchColors(const RuntimePlayerSystem* registry) {
  std::vector<systems::ColorType> colors;
  if (registry == nullptr) return colors;
  for (PlayerController* p : registry->GetCurrentPlayers()) {
    const systems::ColorType c = p->skin_color.Get();
    if (c != systems::ColorType::NoColor && std::find(colors.begin(), colors.end(), c) == colors.end()) {
      colors.push_back(c);
    }
  }
  return colors;
}

}  // namespace

bool MainGamePlayData::ContinuePressed() {
  // Until the result pages come: a click or touch, Enter, Space, or the gamepad's south button or Start.
  const engine::Input& input = engine::Input::Current();
  const bool pad = input.GamepadButtonHeld(engine::GamepadButton::South) ||
                   input.GamepadButtonHeld(engine::GamepadButton::Start);
  const bool padDown = pad && !continuePadHeld_;
  continuePadHeld_ = pad;
  return input.PrimaryDown() || input.KeyDown(engine::Key::Enter) || input.KeyDown(engine::Key::Space) || padDown;
}

ColorCounts MainGamePlayData::StoredScores() const {
  ColorCounts scores{};
  if (groundBlockController == nullptr) return scores;
  const GroundScore& s = groundBlockController->groundScore;
  scores = {s.yellowScore, s.blueScore, s.greenScore, s.pinkScore, s.purpleScore};
  return scores;
}

std::uint64_t MainGamePlayData::GridHash() const {
  // FNV-1a over the size and every cell's colour.
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  if (groundBlockController == nullptr) return hash;
  const GroundGrid& grid = groundBlockController->Grid();
  mix(grid.X());
  mix(grid.Y());
  for (int y = 0; y < grid.Y(); ++y) {
    for (int x = 0; x < grid.X(); ++x) mix(grid.Color(x, y));
  }
  return hash;
}

void MainGamePlayData::FillResult(const systems::PlayModeData& mode, PlayerController* local) {
  const std::vector<systems::ColorType> colors = MatchColors(runtimePlayerSystem);
  outcome.finalScores = StoredScores();
  outcome.colorOrder = ColorOrder(outcome.finalScores, colors);
  outcome.totalBlocks = groundBlockController != nullptr ? groundBlockController->TotalBlocks() : 0;
  const systems::ColorType localColor = local != nullptr ? local->skin_color.Get() : systems::ColorType::NoColor;
  outcome.localSeat = local != nullptr ? local->playerIndex.Get() : -1;
  outcome.rank = RankAmong(outcome.finalScores, colors, localColor);
  const int localScore = localColor == systems::ColorType::NoColor
                             ? 0
                             : outcome.finalScores[static_cast<std::size_t>(localColor)];
  outcome.share = outcome.totalBlocks > 0 ? static_cast<float>(localScore) / static_cast<float>(outcome.totalBlocks) : 0.0f;
  outcome.stars = Stars(outcome.share, mode.starStep);
  outcome.gridHash = GridHash();
}

void MainGamePlayData::SpawnCoinTrails(int count) {
  const engine::Vec2 screen = trailSpawner->ScreenSize();
  const engine::Vec3 from{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  engine::Vec3 to{};
  if (engine::RectTransform* bar = pageLink->FindLinkedRect("Result_Final", "CurrencyBar", "")) to = bar->Position();
  const systems::SpriteRef icon =
      currencySystem != nullptr ? currencySystem->GetCurrencyData(systems::CurrencyType::Coin).BigIcon : systems::SpriteRef{};
  for (int i = 0; i < count; ++i) trailSpawner->SpawnCurrencyTrail(from, to, icon);
}

void MainGamePlayData::SendResultEvent() {
  if (!currentSong) return;
  analytics->LogVelmoraEvent("LogEventSongResult",
                             {{"SongId", currentSong->id},
                              {"SongName", currentSong->title},
                              {"SongType", std::string("song_list")},
                              {"Level", std::int32_t{0}},
                              {"Unlock", std::string(currentSong->directUnlock ? "Default" : "Ads")},
                              {"ContentIDs", std::string("none")},
                              {"Currency", static_cast<std::int32_t>(currentCoin)},
                              {"CurrencyType", std::string("Coin")},
                              {"PlayType", std::string("not_play")}});
}

engine::Routine MainGamePlayData::GameResult() {
  // 1.
  resultStep_ = 1;
  PlayerController* local = LocalPlayer();
  const systems::PlayModeData mode = playerSystem != nullptr ? playerSystem->GetCurrentPlayMode() : systems::PlayModeData{};
  if (local != nullptr) local->CmdSetReady(false);
  if (runtimePlayerSystem != nullptr) runtimePlayerSystem->SetPlayerFocus(-1, true);
  resultEnd = false;
  engine::Log::Info("GameResult");
  {
    engine::Routine change = pageLink->ChangePage("TimeOut");
    co_await change;
  }
  // 2.-3.
  resultStep_ = 2;
  {
    engine::Routine wait = engine::Sleep(1.0);
    co_await wait;
  }
  resultStep_ = 3;
  transitionCover->PlayTrainsitionOnce(TransitionKind::Dot, 0.5f, 0.5f, 0.5f);
  {
    engine::Routine wait = engine::Sleep(0.5);
    co_await wait;
  }
  // 4. The rank among the match's colours.
  resultStep_ = 4;
  if (rig::VirtualCamera* camera = RigCamera()) camera->GetTransform().SetPosition(resultCameraPosition);
  local = LocalPlayer();
  FillResult(mode, local);
  const std::string songId = currentSong ? currentSong->id : std::string();
  if (outcome.rank >= 0 && backgroundMusicSystem != nullptr) {
    backgroundMusicSystem->UpdateRank(songId, mode.id, outcome.rank);
  }
  pageLink->StartChangePage("Result");
  for (const auto& bar : kResultBars) {
    engine::RectTransform* rect = pageLink->FindLinkedRect("Result", "ResultBG", bar[0]);
    engine::RectTransform* start = pageLink->FindLinkedRect("Result", "ResultBG", bar[1]);
    if (rect != nullptr && start != nullptr) rect->SetAnchoredPosition(start->AnchoredPosition());
  }
  {
    engine::Routine wait = engine::Sleep(0.2);
    co_await wait;
  }
  // 5. Stars.
  resultStep_ = 5;
  if (backgroundMusicSystem != nullptr) backgroundMusicSystem->UpdateStar(songId, mode.id, outcome.stars);
  resultInfo->SetStarStep(mode.starStep);
  if (local != nullptr && runtimePlayerSystem != nullptr) {
    const systems::ColorType colour = local->skin_color.Get();
    std::vector<PlayerController*> players;
    for (const auto& group : runtimePlayerSystem->GetPlayersGrouped(mode.totalPlayer())) {
      if (group.first == colour) players = group.second;
    }
    liveRank->BindResultItem(colour, players);
    liveRank->UpdateResultItemScore(&resultCurve, 2.0f, 0.0f, false, true);
  }
  {
    engine::Routine stars = resultInfo->PlayStarEffect(2.0f, outcome.share, mode.starStep);
    co_await stars;
  }
  // 6.-7. The player's press (headless autoplay presses after a second).
  resultStep_ = 6;
  while (pageLink->IsChangingPage()) co_await engine::NextFrame{};
  resultStep_ = 7;
  {
    double waited = 0.0;
    bool posted = false;
    ContinuePressed();
    for (;;) {
      co_await engine::NextFrame{};
      if (ContinuePressed()) break;
      waited += engine::RoutineDeltaTime();
      if (!posted && autoCloseResult && Headless() && waited >= kAutoCloseDelay) {
        posted = true;
        PostAutoPress();
      }
    }
  }
  // 8.-10.
  resultStep_ = 8;
  {
    engine::Routine change = pageLink->ChangePage("Result_Final");
    co_await change;
  }
  resultStep_ = 9;
  for (const auto& bar : kResultBars) {
    engine::RectTransform* rect = pageLink->FindLinkedRect("Result", "ResultBG", bar[0]);
    engine::RectTransform* end = pageLink->FindLinkedRect("Result", "ResultBG", bar[2]);
    if (rect != nullptr && end != nullptr) tween::AnchorPos(*rect, end->AnchoredPosition(), 0.5).SetEase(tween::Ease::OutCubic);
  }
  liveRank->MoveResultItemX(liveRank->FirstBarX(), 0.4f);
  {
    engine::Routine wait = engine::Sleep(0.2);
    co_await wait;
  }
  resultStep_ = 10;
  liveRank->PlayOneTime(true, 0.6f, 0.0f, false);
  {
    engine::Routine rank = resultInfo->PlayRankEffect(outcome.rank);
    co_await rank;
  }
  // 11. The rank's coins, then the player's close (headless autoplay closes after a second).
  resultStep_ = 11;
  const int coins = RankReward(outcome.rank) * mode.teams;
  outcome.coinsByItems = static_cast<std::int32_t>(currentCoin);
  outcome.coinsByRank = coins;
  PlaySfx(sfxGetReward.Get());
  SpawnCoinTrails(coins);
  AddCoin(static_cast<float>(coins));
  rankRewardAdded_ = true;
  {
    double waited = 0.0;
    ContinuePressed();
    while (!resultEnd) {
      co_await engine::NextFrame{};
      if (ContinuePressed()) ResultComplete();
      waited += engine::RoutineDeltaTime();
      if (!resultEnd && autoCloseResult && Headless() && waited >= kAutoCloseDelay) ResultComplete();
    }
  }
  // 12. Coins and keys together, or not at all.
  resultStep_ = 12;
  if (currencySystem != nullptr) {
    prefs::PrefsBatch batch;
    currencySystem->AddCurrency(systems::CurrencyType::Coin, static_cast<std::int32_t>(currentCoin), "GamePlay");
    currencySystem->AddCurrency(systems::CurrencyType::Key, static_cast<std::int32_t>(currentKey), "GamePlay");
  }
  storedThisMatch_ = true;
  transitionCover->PlayTrainsitionOnce(TransitionKind::Dot, 0.5f, 0.5f, 0.5f);
  if (!hasDouble) {
    if (services::AdFactory* ads = services::AdFactory::Instance()) ads->ShowInterstitialAds({}, "");
  }
  SendResultEvent();
  outcome.keys = static_cast<std::int32_t>(currentKey);
  if (currencySystem != nullptr) {
    outcome.coinsAfter = currencySystem->Amount(systems::CurrencyType::Coin);
    outcome.keysAfter = currencySystem->Amount(systems::CurrencyType::Key);
  }
  resultStep_ = 0;
  events.Outcome.Raise(outcome);
}

void MainGamePlayData::ResultComplete() { resultEnd = true; }

void MainGamePlayData::DoubleCoin() {
  if (hasDouble) return;
  if (!rankRewardAdded_) {
    engine::Log::Debug("DoubleCoin refused: the result has not added its coins yet");
    return;
  }
  services::AdFactory* ads = services::AdFactory::Instance();
  if (ads == nullptr) return;
  const std::string title = currentSong ? currentSong->title : std::string();
  const std::string id = currentSong ? currentSong->id : std::string();
  ads->ShowRewardedAds(
      [this](services::RewardResult result) {
        if (result != services::RewardResult::Success || hasDouble) return;
        pageLink->LeaveElement("Result_Final", "DoubleRewardBtn");
        hasDouble = true;
        PlaySfx(sfxGetReward.Get());
        SpawnCoinTrails(std::clamp(static_cast<int>(std::ceil(currentCoin)), 10, 100));
        const auto doubled = static_cast<std::int32_t>(currentCoin);
        outcome.coinsByDoubling = doubled;
        if (storedThisMatch_) {
          // The result has stored its coins already: this success goes straight to the store, once.
          if (currencySystem != nullptr) {
            currencySystem->AddCurrency(systems::CurrencyType::Coin, doubled, "GamePlay");
            outcome.coinsAfter = currencySystem->Amount(systems::CurrencyType::Coin);
          }
          return;
        }
        AddCoin(currentCoin);
      },
      "", "x2diamond_" + title + "_" + id + "_result_game");
}

void MainGamePlayData::OnLeaveGame() {
  if (runtimePlayerSystem != nullptr) {
    for (PlayerController* p : runtimePlayerSystem->GetCurrentPlayers()) p->PlayerInLobby();
  }
  if (TempFolder) {
    NetworkObjectPool* pool = NetworkObjectPool::Instance();
    for (utility::PoolableObject* item : TempFolder->GetNode().GetComponentsInChildren<utility::PoolableObject>()) {
      if (pool != nullptr && item->GetNode().ActiveInHierarchy() && !item->IsIdleInPool()) pool->Recovery(item);
    }
  }
  playerViewImage->SwitchCatching(true);
  if (audioController != nullptr) audioController->StopMusic();
  if (groundBlockController != nullptr) groundBlockController->CleanKeyGenerator();
  pageLink->LeaveAllOverlays();
}

void MainGamePlayData::OnGameSuccess() { engine::Log::Info("OnGameClear"); }
void MainGamePlayData::OnGameLose() { engine::Log::Info("OnGameLose"); }
void MainGamePlayData::OnGameFaild() { engine::Log::Info("OnGameFaild"); }
void MainGamePlayData::OnContinue() { engine::Log::Info("OnContinue"); }

engine::Task<bool> MainGamePlayData::OnContinueFlow() {
  engine::Routine wait = engine::Sleep(1.0);
  co_await wait;
  co_return true;
}

void MainGamePlayData::OnGameEnd() {
  engine::Log::Info("OnGameEnd");
  if (ambientController != nullptr) ambientController->StopDisco();
  const bool quit = !storedThisMatch_;
  resultStep_ = 0;
  net::NetWorld* world = net::NetWorld::Find(engine::CurrentEngine());
  const bool host = world != nullptr && world->Server().Active();
  if (host && runtimePlayerSystem != nullptr) {
    for (PlayerController* ai : runtimePlayerSystem->GetAIPlayers()) {
      world->Server().Destroy(ai->GetNode());
    }
  }
  entryComputers_.clear();
  MurloNetworkManager* manager = NetworkManager();
  if (manager != nullptr && MurloNetworkManager::isAutoStartServer() && host) manager->StopMatchHost();
  if (quit) {
    outcome.quit = true;
    outcome.gridHash = GridHash();
    events.Quit.Raise();
    events.Outcome.Raise(outcome);
  }
}

}  // namespace gameplay

#include "app/MatchDriver.h"

#include <cstdio>

#include "app/MatchLines.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/loop/Engine.h"
#include "systems/audio/AudioController.h"

namespace app {
namespace {

const char* Name(framework::ApplicationController::ApplicationState s) {
  return s == framework::ApplicationController::ApplicationState::Lobby ? "Lobby" : "Gaming";
}

const char* Name(framework::ApplicationController::GameState s) {
  using G = framework::ApplicationController::GameState;
  switch (s) {
    case G::OutsideGamePlay:
      return "OutsideGamePlay";
    case G::Playing:
      return "Playing";
    case G::Pause:
      return "Pause";
    case G::Result:
      return "Result";
    case G::Continuing:
      return "Continuing";
  }
  return "?";
}

std::string Seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", s);
  return buffer;
}

}  // namespace

MatchDriver::MatchDriver(engine::Engine& engine, int matches, Print print)
    : engine_(engine), matches_(matches), print_(std::move(print)) {
  // With 0 matches the driver is done from the start and never calls StartGame.
  if (matches_ == 0) done_ = true;
}

void MatchDriver::Subscribe(gameplay::MainGamePlayData& rules) {
  connections_.clear();
  subscribed_ = &rules;
  gameplay::MatchEvents& events = rules.events;
  connections_.emplace_back(events.Entered.Connect([this](const gameplay::MatchEntry& entry) {
    colors_ = MatchLines::MatchColors(entry);
    playing_ = false;
    quit_ = false;
    nextProgress_ = 10;
    print_(MatchLines::Entry(MatchNumber(), entry));
  }));
  connections_.emplace_back(
      events.CountDown.Connect([this](std::int32_t number) { print_(MatchLines::CountDown(MatchNumber(), number)); }));
  connections_.emplace_back(events.PlayStarted.Connect([this] {
    playing_ = true;
    nextProgress_ = 10;
  }));
  connections_.emplace_back(events.CleanUp.Connect(
      [this](const gameplay::MatchCleanUp& cleanUp) { print_(MatchLines::CleanUp(MatchNumber(), cleanUp, colors_)); }));
  connections_.emplace_back(events.PlayEnded.Connect([this] { playing_ = false; }));
  connections_.emplace_back(events.Outcome.Connect(
      [this](const gameplay::MatchOutcome& outcome) { print_(MatchLines::Outcome(MatchNumber(), outcome)); }));
  connections_.emplace_back(events.Quit.Connect([this] {
    playing_ = false;
    quit_ = true;
  }));
}

void MatchDriver::PrintProgress(framework::ApplicationController& application) {
  if (!playing_) return;
  auto* audio = application.GetComponentLifeCycle<systems::AudioController>();
  auto* ground = application.GetComponentLifeCycle<gameplay::GroundBlockController>();
  if (audio == nullptr || ground == nullptr) return;
  const double songTime = audio->GetMusicPlayTime();
  while (songTime + 1e-9 >= nextProgress_) {
    gameplay::ColorCounts cells{};
    const auto& tallies = ground->Grid().CellsPerColor();
    for (std::size_t c = 0; c < cells.size() && c < tallies.size(); ++c) cells[c] = tallies[c];
    print_(MatchLines::Progress(MatchNumber(), nextProgress_, colors_, cells, ground->TotalBlocks()));
    nextProgress_ += 10;
  }
}

void MatchDriver::AfterStep() {
  using A = framework::ApplicationController::ApplicationState;
  framework::ApplicationController* application = framework::ApplicationController::Instance();
  if (application == nullptr || !application->IsInit) return;
  auto* rules = application->GetGamePlayController()->GetGamePlayData<gameplay::MainGamePlayData>();
  if (rules != nullptr && rules != subscribed_) Subscribe(*rules);
  PrintProgress(*application);
  const A appState = application->CurrentApplicationState();
  const auto gameState = application->CurrentGameState();
  const bool changed = !seen_ || appState != appState_ || gameState != gameState_;
  if (changed) {
    print_("frame " + std::to_string(engine_.frameCount) + " t=" + Seconds(engine_.time) + ": " + Name(appState) +
           " / " + Name(gameState));
    const bool enteredLobby = appState == A::Lobby && (!seen_ || appState_ != A::Lobby);
    if (enteredLobby) {
      if (seen_) {
        ++matchesEnded_;
        std::string outcome = "ended";
        if (rules != nullptr) outcome = quit_ || rules->outcome.quit ? "quit" : "success";
        print_("match " + std::to_string(matchesEnded_) + ": " + outcome);
        if (matches_ >= 0 && matchesEnded_ >= matches_) done_ = true;
      }
      lobbyEnteredAt_ = engine_.time;
      requested_ = false;
    }
    seen_ = true;
    appState_ = appState;
    gameState_ = gameState;
  }
  if (!done_ && appState == A::Lobby && !requested_ && engine_.time - lobbyEnteredAt_ >= 1.0 - 1e-9) {
    requested_ = true;
    application->StartGame();
  }
}

}  // namespace app

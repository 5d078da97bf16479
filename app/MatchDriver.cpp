#include "app/MatchDriver.h"

#include <cstdio>

#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/loop/Engine.h"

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
  if (matches_ == 0) done_ = true;
}

void MatchDriver::AfterStep() {
  using A = framework::ApplicationController::ApplicationState;
  framework::ApplicationController* application = framework::ApplicationController::Instance();
  if (application == nullptr || !application->IsInit) return;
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
        if (auto* rules = application->GetGamePlayController()->GetGamePlayData<gameplay::MainGamePlayData>()) {
          outcome = rules->outcome.quit ? "quit" : "success";
        }
        print_("match " + std::to_string(matchesEnded_) + ": " + outcome);
        if (matchesEnded_ >= matches_) done_ = true;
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

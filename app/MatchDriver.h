#pragma once
// Plays the game as a person would in single play: starts a match one simulated second after each lobby
// entry (with the mode and song the lobby holds), and prints every change of state, the match's
// milestones from the rules object's events, its progress every 10 s of song time and its outcome.
#include <functional>
#include <string>
#include <vector>

#include "framework/ApplicationController.h"
#include "gameplay/match/MatchOutcome.h"
#include "platform/engine/core/ScopedConnection.h"

namespace engine {
class Engine;
}

namespace gameplay {
class MainGamePlayData;
}

namespace app {

class MatchDriver {
 public:
  using Print = std::function<void(const std::string&)>;
  // `matches` < 0: match after match until the program is closed.
  MatchDriver(engine::Engine& engine, int matches, Print print);

  // Call after every Step.
  void AfterStep();
  bool Done() const { return done_; }
  int MatchesEnded() const { return matchesEnded_; }

 private:
  void Subscribe(gameplay::MainGamePlayData& rules);
  void PrintProgress(framework::ApplicationController& application);
  int MatchNumber() const { return matchesEnded_ + 1; }

  engine::Engine& engine_;
  int matches_;
  Print print_;
  bool seen_ = false;
  framework::ApplicationController::ApplicationState appState_{};
  framework::ApplicationController::GameState gameState_{};
  double lobbyEnteredAt_ = -1.0;
  bool requested_ = false;
  int matchesEnded_ = 0;
  bool done_ = false;

  gameplay::MainGamePlayData* subscribed_ = nullptr;
  std::vector<engine::ScopedConnection> connections_;
  std::vector<systems::ColorType> colors_;
  bool playing_ = false;
  int nextProgress_ = 10;
  bool quit_ = false;
};

}  // namespace app

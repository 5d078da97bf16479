#pragma once
// Plays the game headless as a person would in single play: starts a match one simulated second after
// each lobby entry, and reports every change of state and the outcome of each match.
#include <functional>
#include <string>

#include "framework/ApplicationController.h"

namespace engine {
class Engine;
}

namespace app {

class MatchDriver {
 public:
  using Print = std::function<void(const std::string&)>;
  MatchDriver(engine::Engine& engine, int matches, Print print);

  // Call after every Step.
  void AfterStep();
  bool Done() const { return done_; }
  int MatchesEnded() const { return matchesEnded_; }

 private:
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
};

}  // namespace app

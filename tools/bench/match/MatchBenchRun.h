#pragma once
// One single-play match of the shipped "Game" scene, headless on the null back ends, as murlo plays it
// (started one simulated second after the lobby entry, autoplay and computer players in every seat),
// with the mode edited along one scaling axis. Times every frame: wall and thread CPU time, and the
// CPU time per scoped timer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PhaseTimer.h"
#include "gameplay/match/MatchOutcome.h"

namespace tools {

struct MatchBenchConfig {
  std::uint64_t seed = 1;
  int teams = 0;    // 0: the mode's
  int players = 0;  // per team; 0: the mode's
  int field = 0;    // an N x N arena; 0: the mode's
  std::optional<bool> cleanUps;
};

struct MatchBenchResult {
  bool completed = false;  // back in the lobby with an outcome
  std::size_t errorsLogged = 0;
  double playSimSeconds = 0.0;
  double playWallSeconds = 0.0;
  double matchSimSeconds = 0.0;
  double matchWallSeconds = 0.0;
  // The host's CPU time of each play frame, and the sums per timer.
  std::vector<double> playFrameSeconds;
  PhaseTimer::Buckets playBuckets{};
  gameplay::MatchOutcome outcome;
  std::vector<std::string> lines;  // what murlo would print
};

MatchBenchResult RunMatch(const MatchBenchConfig& config);

}  // namespace tools

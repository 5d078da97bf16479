#pragma once
// The checks that close every test match, on every peer: scores against the cells, ranks against the
// shares, the stars, the coins and keys stored once, and every guest's scores against the host's.
#include <string>

#include "gameplay/match/MatchOutcome.h"
#include "systems/player/PlayModeData.h"

namespace testsupport {

struct MatchOutcomeFacts {
  std::string peer;
  gameplay::MatchOutcome outcome;
  // The host's outcome of the same match; none on the host.
  const gameplay::MatchOutcome* host = nullptr;
  systems::PlayModeData mode;
  // The host's grid after the match.
  gameplay::ColorCounts hostGridCells{};
  // The match's counters as whole numbers, and the best stars stored for the song and mode.
  int currentCoin = 0;
  int currentKey = 0;
  int storedStars = 0;
  // Commits between result step 11 and the outcome; -1 when not seen.
  int currencyCommits = -1;
};

// Adds a test failure per broken check, naming the peer.
void CheckMatchOutcome(const MatchOutcomeFacts& facts);

}  // namespace testsupport

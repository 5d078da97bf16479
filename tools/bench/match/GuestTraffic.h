#pragma once
// Team matches in one process, a host and 0 to 5 guests over the in-memory transport, on the tests' quick
// match content with the shipped arena sizes: the bytes each guest's transport sends and
// receives per simulated second of the play phase, per message type, and the wall time of the world's
// frames in play.
#include <cstdint>
#include <map>
#include <string>

#include "gameplay/match/MatchOutcome.h"

namespace tools {

struct GuestTrafficResult {
  bool completed = false;
  double playSimSeconds = 0.0;
  double playWallSeconds = 0.0;
  long long playFrames = 0;
  // Per guest per simulated second of play, averaged over the guests.
  double sentPerSecond = 0.0;
  double receivedPerSecond = 0.0;
  std::map<std::string, double> sentByMessage;
  std::map<std::string, double> receivedByMessage;
  bool guestsMatchHost = true;  // every guest's final scores equal the host's
  gameplay::MatchOutcome hostOutcome;
};

// `modeId` and `songId` of the tests' match content (and "ThreeTeams"); the two-team modes play on
// 30 x 20, ThreeTeams on its shipped 26 x 26.
GuestTrafficResult RunGuests(int guests, std::uint64_t seed, const std::string& modeId, const std::string& songId);

}  // namespace tools

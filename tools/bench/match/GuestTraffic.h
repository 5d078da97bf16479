#pragma once
// Team matches in one process, a host and 0 to 5 guests over the in-memory transport, on the tests' quick
// match content with the default mode's 30 x 20 arena: the bytes each guest's transport sends and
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

GuestTrafficResult RunGuests(int guests, std::uint64_t seed, bool cleanUps);

}  // namespace tools

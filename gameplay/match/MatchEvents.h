#pragma once
// The match's milestones as signals, per rules object (so per engine): the main job prints them and the
// tests read them. Raised on every peer for its own view of the match.
#include <cstdint>

#include "gameplay/match/MatchOutcome.h"
#include "platform/engine/core/Signal.h"

namespace gameplay {

struct MatchEvents {
  engine::Signal<const MatchEntry&> Entered;
  // 3, 2, 1: raised whether or not the count-down page exists.
  engine::Signal<std::int32_t> CountDown;
  engine::Signal<> PlayStarted;
  engine::Signal<const MatchCleanUp&> CleanUp;
  engine::Signal<> PlayEnded;
  engine::Signal<const MatchOutcome&> Outcome;
  engine::Signal<> Quit;
};

}  // namespace gameplay

#pragma once
// The lines murlo prints about a match, one function per line. Scripts and tests parse them: the wording
// is documented in the README and kept stable.
#include <string>
#include <vector>

#include "gameplay/match/MatchOutcome.h"

namespace app {

class MatchLines {
 public:
  // "match 1 entry: mode TwoTeams 2x3, arena 30x20, clean-ups yes, song PaintParade_TheBlots "Paint
  // Parade", seed 7, seats 0 "Ann" Yellow human; 1 "Bot" Blue computer"
  static std::string Entry(int match, const gameplay::MatchEntry& entry);
  // "match 1 count-down 3"
  static std::string CountDown(int match, int number);
  // "match 1 at 10 s: Yellow 12.5%, Blue 9.0%": each of `colors`' share of the arena's cells.
  static std::string Progress(int match, int songSeconds, const std::vector<systems::ColorType>& colors,
                              const gameplay::ColorCounts& cells, int totalBlocks);
  // "match 1 clean-up 0 at 23.450 s: Yellow +120, Blue +98"
  static std::string CleanUp(int match, const gameplay::MatchCleanUp& cleanUp,
                             const std::vector<systems::ColorType>& colors);
  // "match 1 outcome: order Yellow 340, Blue 260; rank 0, share 0.567, stars 2; coins 24 by rank, 3 by
  // items, 0 by doubling; keys 1; totals coins 127, keys 1"
  static std::string Outcome(int match, const gameplay::MatchOutcome& outcome);

  // The colours of the entry's seats in colour order; all five when no seat has one.
  static std::vector<systems::ColorType> MatchColors(const gameplay::MatchEntry& entry);
  static std::string ColorName(systems::ColorType color);
};

}  // namespace app

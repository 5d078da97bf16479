// The printed match lines from hand-made entries, clean-ups and outcomes: scripts parse these words.
#include "app/MatchLines.h"

#include <gtest/gtest.h>

namespace {

using gameplay::MatchEntry;
using gameplay::MatchSeat;
using systems::ColorType;

MatchEntry TwoTeams() {
  MatchEntry entry;
  entry.modeId = "TwoTeams";
  entry.teams = 2;
  entry.players = 3;
  entry.fieldX = 30;
  entry.fieldY = 20;
  entry.cleanUps = true;
  entry.songId = "PaintParade_TheBlots";
  entry.songTitle = "Paint Parade";
  entry.seed = 7;
  entry.seats = {MatchSeat{0, "Ann \"A\"", ColorType::Blue, true}, MatchSeat{1, "Bot", ColorType::Yellow, false},
                 MatchSeat{2, "Bot 2", ColorType::Blue, false}};
  return entry;
}

TEST(MatchLines, TheEntryNamesModeArenaSongSeedAndEverySeat) {
  EXPECT_EQ(app::MatchLines::Entry(2, TwoTeams()),
            "match 2 entry: mode TwoTeams 2x3, arena 30x20, clean-ups yes, song PaintParade_TheBlots \"Paint Parade\", "
            "seed 7, seats 0 \"Ann \\\"A\\\"\" Blue human; 1 \"Bot\" Yellow computer; 2 \"Bot 2\" Blue computer");
  MatchEntry empty;
  empty.modeId = "M";
  EXPECT_EQ(app::MatchLines::Entry(1, empty),
            "match 1 entry: mode M 0x0, arena 0x0, clean-ups no, song  \"\", seed 0, seats none");
}

TEST(MatchLines, TheMatchColoursAreTheSeatsColoursInColourOrder) {
  EXPECT_EQ(app::MatchLines::MatchColors(TwoTeams()), (std::vector<ColorType>{ColorType::Yellow, ColorType::Blue}));
  MatchEntry colourless;
  colourless.seats = {MatchSeat{0, "A", ColorType::NoColor, true}};
  EXPECT_EQ(app::MatchLines::MatchColors(colourless).size(), 5u);
}

TEST(MatchLines, CountDownProgressAndCleanUp) {
  const std::vector<ColorType> colors = app::MatchLines::MatchColors(TwoTeams());
  EXPECT_EQ(app::MatchLines::CountDown(1, 3), "match 1 count-down 3");
  EXPECT_EQ(app::MatchLines::Progress(1, 20, colors, {75, 150, 9, 0, 0}, 600),
            "match 1 at 20 s: Yellow 12.5%, Blue 25.0%");
  EXPECT_EQ(app::MatchLines::Progress(1, 10, colors, {0, 0, 0, 0, 0}, 0), "match 1 at 10 s: Yellow 0.0%, Blue 0.0%");
  gameplay::MatchCleanUp cleanUp{1, 23.45f, {120, 98, 0, 0, 0}};
  EXPECT_EQ(app::MatchLines::CleanUp(3, cleanUp, colors), "match 3 clean-up 1 at 23.450 s: Yellow +120, Blue +98");
}

TEST(MatchLines, TheOutcomeGivesOrderRankStarsRewardsAndTotals) {
  gameplay::MatchOutcome outcome;
  outcome.match = TwoTeams();
  outcome.finalScores = {260, 340, 0, 0, 0};
  outcome.colorOrder = {ColorType::Blue, ColorType::Yellow};
  outcome.rank = 0;
  outcome.share = 340.0f / 600.0f;
  outcome.stars = 3;
  outcome.coinsByRank = 24;
  outcome.coinsByItems = 3;
  outcome.coinsByDoubling = 27;
  outcome.keys = 1;
  outcome.coinsBefore = 100;
  outcome.coinsAfter = 154;
  outcome.keysAfter = 2;
  EXPECT_EQ(app::MatchLines::Outcome(1, outcome),
            "match 1 outcome: order Blue 340, Yellow 260; rank 0, share 0.567, stars 3; coins 24 by rank, 3 by items, "
            "27 by doubling; keys 1; totals coins 154, keys 2");
  gameplay::MatchOutcome none;
  EXPECT_EQ(app::MatchLines::Outcome(2, none),
            "match 2 outcome: order none; rank -1, share 0.000, stars 0; coins 0 by rank, 0 by items, 0 by doubling; "
            "keys 0; totals coins 0, keys 0");
}

}  // namespace

#include "tests/support/MatchOutcomeCheck.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "gameplay/match/MainGamePlayData.h"

namespace testsupport {
namespace {

using gameplay::ColorCounts;
using gameplay::MainGamePlayData;

int Sum(const ColorCounts& counts) {
  int sum = 0;
  for (int c : counts) sum += c;
  return sum;
}

std::vector<systems::ColorType> SeatColors(const gameplay::MatchOutcome& o) {
  std::vector<systems::ColorType> colors;
  for (const gameplay::MatchSeat& seat : o.match.seats) {
    if (std::find(colors.begin(), colors.end(), seat.color) == colors.end()) colors.push_back(seat.color);
  }
  return colors;
}

systems::ColorType LocalColor(const gameplay::MatchOutcome& o) {
  for (const gameplay::MatchSeat& seat : o.match.seats) {
    if (seat.human && seat.index == o.localSeat) return seat.color;
  }
  return systems::ColorType::NoColor;
}

}  // namespace

void CheckMatchOutcome(const MatchOutcomeFacts& f) {
  SCOPED_TRACE("outcome of " + f.peer);
  const gameplay::MatchOutcome& o = f.outcome;
  if (o.quit) {
    EXPECT_EQ(o.coinsAfter, o.coinsBefore) << "a quit stores no coins";
    EXPECT_EQ(o.keysAfter, o.keysBefore) << "a quit stores no keys";
    return;
  }
  // Scores against cells.
  if (f.mode.needCleanUp) {
    if (f.host == nullptr) {
      ColorCounts sum{};
      for (const ColorCounts& count : o.counts) {
        for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += count[c];
      }
      EXPECT_EQ(o.finalScores, sum) << "each colour's total is the sum of its counts";
    }
  } else {
    EXPECT_EQ(o.finalScores, f.hostGridCells) << "the scores are the host grid's cells";
  }
  EXPECT_LE(Sum(o.finalScores), o.totalBlocks);
  // Ranks against shares.
  const std::vector<systems::ColorType> colors = SeatColors(o);
  EXPECT_EQ(o.colorOrder, MainGamePlayData::ColorOrder(o.finalScores, colors));
  const systems::ColorType local = LocalColor(o);
  EXPECT_EQ(o.rank, MainGamePlayData::RankAmong(o.finalScores, colors, local));
  EXPECT_GE(o.share, 0.0f);
  EXPECT_LE(o.share, 1.0f);
  // Stars.
  EXPECT_EQ(o.stars, MainGamePlayData::Stars(o.share, f.mode.starStep));
  EXPECT_GE(f.storedStars, o.stars) << "the stored best is at least this match's stars";
  // Coins and keys, once and together.
  EXPECT_EQ(o.coinsByRank, MainGamePlayData::RankReward(o.rank) * f.mode.teams);
  // A doubling before the store doubles the counter; one after it goes to the store on its own.
  const int earned = o.coinsByRank + o.coinsByItems;
  const bool lateDoubling = o.coinsByDoubling > 0 && f.currentCoin == earned;
  EXPECT_EQ(f.currentCoin, earned + (lateDoubling ? 0 : o.coinsByDoubling));
  EXPECT_EQ(o.coinsAfter - o.coinsBefore, f.currentCoin + (lateDoubling ? o.coinsByDoubling : 0));
  EXPECT_EQ(o.keysAfter - o.keysBefore, f.currentKey);
  EXPECT_EQ(o.keys, f.currentKey);
  if (f.currencyCommits >= 0) {
    EXPECT_EQ(f.currencyCommits, 1) << "coins and keys in one commit";
  }
  // Peers.
  if (f.host != nullptr) {
    EXPECT_EQ(o.finalScores, f.host->finalScores) << "a guest ends with the host's scores";
    EXPECT_EQ(o.colorOrder, f.host->colorOrder);
    EXPECT_EQ(o.gridHash, f.host->gridHash) << "a guest's grid is the host's";
  }
}

}  // namespace testsupport

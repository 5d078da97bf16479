// The result's rewards: coins by rank, the rank among the match's colours, the stars, and the doubling
// offer before, during and after the store.
#include <gtest/gtest.h>

#include "gameplay/match/MainGamePlayData.h"
#include "platform/prefs/PrefsStore.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/ITrailSpawner.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/RecordingTrailSpawner.h"
#include "tests/support/SeamCallLog.h"

namespace {

using gameplay::ColorCounts;
using gameplay::MainGamePlayData;
using systems::ColorType;
using testsupport::MatchWorld;
using testsupport::SeamCallLog;

TEST(MatchRewards, TwoTeamsEarnByRankAndAnyOtherPlaceEarnsOne) {
  const std::pair<int, int> table[] = {{0, 24}, {1, 12}, {2, 6}, {3, 2}, {4, 2}, {-1, 2}};
  for (const auto& [rank, coins] : table) EXPECT_EQ(MainGamePlayData::RankReward(rank) * 2, coins) << rank;
}

TEST(MatchRewards, TheRankCountsOnlyTheMatchsColours) {
  ColorCounts scores{};
  scores[static_cast<std::size_t>(ColorType::Blue)] = 100;
  EXPECT_EQ(MainGamePlayData::RankAmong(scores, {ColorType::Blue, ColorType::Purple}, ColorType::Purple), 1);
  // Ties go in colour order; a colour outside the match has no rank.
  EXPECT_EQ(MainGamePlayData::RankAmong(ColorCounts{}, {ColorType::Purple, ColorType::Green}, ColorType::Purple), 1);
  EXPECT_EQ(MainGamePlayData::RankAmong(scores, {ColorType::Blue, ColorType::Purple}, ColorType::Yellow), -1);
  EXPECT_EQ(MainGamePlayData::ColorOrder(scores, {ColorType::Purple, ColorType::Yellow, ColorType::Blue}),
            (std::vector<ColorType>{ColorType::Blue, ColorType::Yellow, ColorType::Purple}));
}

TEST(MatchRewards, StarsFollowTheThresholdsWithEachThresholdIncluded) {
  const engine::Vec3 step{0.2f, 0.4f, 0.6f};
  const std::pair<float, int> table[] = {{0.0f, 0}, {0.19f, 0}, {0.2f, 1}, {0.4f, 2}, {0.59f, 2}, {0.6f, 3}, {1.0f, 3}};
  for (const auto& [share, stars] : table) EXPECT_EQ(MainGamePlayData::Stars(share, step), stars) << share;
}

void PressWhenWaiting(MatchWorld& w) {
  if (w.Host().Rules()->ResultStep() == 7) w.PostPress(0);
}

// Plays the result's part by hand up to its coins (step 11).
void PlayToTheCoins(MatchWorld& w) {
  w.Host().Rules()->autoCloseResult = false;
  ASSERT_TRUE(w.StartSingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  ASSERT_TRUE(w.StepUntil(
      [&] {
        PressWhenWaiting(w);
        return w.Host().Rules()->ResultStep() == 11;
      },
      4000));
}

testsupport::RecordingTrailSpawner& Trails(testsupport::SessionPeer& peer) {
  return *static_cast<testsupport::RecordingTrailSpawner*>(
      static_cast<systems::ITrailSpawner*>(peer.App().GetRegisterInstance(typeid(systems::ITrailSpawner))));
}

std::int64_t StoredCoins(testsupport::SessionPeer& peer) {
  return peer.Do([&] { return peer.App().GetAssetLifeCycle<systems::CurrencySystem>()->Amount(systems::CurrencyType::Coin); });
}

TEST(MatchRewards, ADoubleBeforeTheResultsCoinsIsRefused) {
  SeamCallLog::Instance().Clear();
  MatchWorld w;
  ASSERT_TRUE(w.StartSingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  ASSERT_TRUE(w.StepUntil([&] { return w.Log(0).playStarted == 1; }, 1000));
  w.Host().Do([&] { w.Host().Rules()->DoubleCoin(); });
  ASSERT_TRUE(w.StepUntilResultStep(0, 9));
  w.Host().Do([&] { w.Host().Rules()->DoubleCoin(); });
  ASSERT_TRUE(w.FinishAll());
  EXPECT_EQ(SeamCallLog::Instance().Count("ShowRewardedAds()"), 0u);
  EXPECT_FALSE(w.Host().Rules()->hasDouble);
}

struct DoubleCase {
  float coins;
  std::size_t trails;
  // The advertisement's success comes after the player has closed the result.
  bool afterTheStore;
};

class MatchDoubling : public ::testing::TestWithParam<DoubleCase> {
 protected:
  void SetUp() override { SeamCallLog::Instance().Clear(); }
};

TEST_P(MatchDoubling, TheMatchCoinsAreDoubledOnce) {
  const DoubleCase c = GetParam();
  MatchWorld w;
  testsupport::SessionPeer& host = w.Host();
  MainGamePlayData& rules = *host.Rules();
  const std::int64_t before = StoredCoins(host);
  PlayToTheCoins(w);
  // The rest of the counter as if picked up on the arena.
  rules.currentCoin = c.coins;
  rules.outcome.coinsByItems = static_cast<std::int32_t>(c.coins) - rules.outcome.coinsByRank;
  const std::size_t trailsBefore = Trails(host).trails.size();
  host.Do([&] { rules.DoubleCoin(); });
  if (c.afterTheStore) host.Do([&] { rules.ResultComplete(); });
  ASSERT_TRUE(w.StepUntil([&] { return rules.hasDouble; }, 300));
  const std::uint64_t commitsAtSuccess = host.Engine().Prefs().CommitCount();
  EXPECT_EQ(Trails(host).trails.size() - trailsBefore, c.trails);
  if (!c.afterTheStore) {
    EXPECT_EQ(rules.GetCoin(), static_cast<int>(c.coins * 2));
    host.Do([&] { rules.ResultComplete(); });
  }
  ASSERT_TRUE(w.FinishAll());
  EXPECT_EQ(StoredCoins(host) - before, static_cast<std::int64_t>(c.coins * 2));
  // An interstitial only when the coins were not doubled at the close.
  EXPECT_EQ(SeamCallLog::Instance().Count("ShowInterstitialAds()"), c.afterTheStore ? 1u : 0u);
  if (c.afterTheStore) {
    // The late success was its own commit, and the store had its close before.
    EXPECT_EQ(w.Log(0).outcomes.at(0).coinsAfter - w.Log(0).outcomes.at(0).coinsBefore, static_cast<std::int64_t>(c.coins));
    EXPECT_GE(commitsAtSuccess, w.Log(0).commitsAtOutcome.at(0) + 1);
    // A second press does nothing.
    host.Do([&] { rules.DoubleCoin(); });
    w.Step(150);
    EXPECT_EQ(StoredCoins(host) - before, static_cast<std::int64_t>(c.coins * 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchDoubling,
                         ::testing::Values(DoubleCase{7.0f, 10, false}, DoubleCase{250.0f, 100, false},
                                           DoubleCase{7.0f, 10, true}),
                         [](const auto& tp) {
                           return std::to_string(static_cast<int>(tp.param.coins)) +
                                  (tp.param.afterTheStore ? "AfterTheStore" : "BeforeTheStore");
                         });

}  // namespace

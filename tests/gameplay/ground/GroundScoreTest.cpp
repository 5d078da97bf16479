// GroundScore: the colour order and leader of stored counts, the leader's five-frame cache, and the
// host's messages.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gameplay/ground/GroundScore.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using systems::ColorType;

class GroundScoreTest : public testsupport::HeadlessEngineTest {
 protected:
  void Store(std::array<int, 5> c) { score.GetServerScore({c[0], c[1], c[2], c[3], c[4]}); }
  GroundScore score;
};

TEST_F(GroundScoreTest, OrderAndLeaderOfStoredCounts) {
  struct Case {
    std::array<int, 5> counts;
    std::vector<int> order;
    ColorType leader;
  };
  const Case cases[] = {
      {{5, 5, 0, 0, 0}, {0, 1, 2, 3, 4}, ColorType::Yellow},
      {{0, 3, 3, 0, 1}, {1, 2, 4, 0, 3}, ColorType::Blue},
      {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}, ColorType::NoColor},
      {{1, 2, 3, 4, 5}, {4, 3, 2, 1, 0}, ColorType::Purple},
  };
  for (const Case& c : cases) {
    GroundScore fresh;
    fresh.GetServerScore({c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4]});
    std::vector<int> order;
    for (const GroundScore::ScoreWrapper& w : fresh.GetPlayerScoresOrder()) {
      order.push_back(w.index);
      EXPECT_EQ(w.score, c.counts[static_cast<std::size_t>(w.index)]);
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(fresh.GetTopScorePlayer(), c.leader);
  }
}

TEST_F(GroundScoreTest, TheLeaderIsKeptForFourFramesAndRecomputedAtTheFifth) {
  Store({5, 0, 0, 0, 0});
  EXPECT_EQ(score.GetTopScorePlayer(), ColorType::Yellow);
  Store({0, 9, 0, 0, 0});
  for (int k = 1; k <= 4; ++k) {
    Step();
    EXPECT_EQ(score.GetTopScorePlayer(), ColorType::Yellow) << "frame " << k;
  }
  Step();
  EXPECT_EQ(score.GetTopScorePlayer(), ColorType::Blue);
}

TEST_F(GroundScoreTest, ColorScoreOfNoColorOrAnUnknownValueIsZero) {
  Store({1, 2, 3, 4, 5});
  EXPECT_EQ(score.GetColorScore(ColorType::Pink), 4);
  EXPECT_EQ(score.GetColorScore(ColorType::NoColor), 0);
  EXPECT_EQ(score.GetColorScore(static_cast<ColorType>(7)), 0);
}

TEST_F(GroundScoreTest, StoringStampsTheEngineTime) {
  StepFrames(30, 0.02);
  Store({1, 0, 0, 0, 0});
  EXPECT_FLOAT_EQ(score.ServerScoreUpdataTime, static_cast<float>(E().time));
  EXPECT_GT(score.ServerScoreUpdataTime, 0.5f);
}

TEST_F(GroundScoreTest, CountsResetOrAddAndThePerStepCountSendsOnlyOnAChange) {
  Store({10, 0, 0, 0, 1});
  EXPECT_EQ(score.Count({1, 2, 3, 4, 5}, true), (ScoreMessage{1, 2, 3, 4, 5}));
  EXPECT_EQ(score.Count({1, 2, 3, 4, 5}, false), (ScoreMessage{11, 2, 3, 4, 6}));
  // Nothing stored by counting itself.
  EXPECT_EQ(score.yellowScore, 10);
  EXPECT_TRUE(score.CountIfChanged({0, 0, 0, 0, 0}).has_value());
  EXPECT_FALSE(score.CountIfChanged({0, 0, 0, 0, 0}).has_value());
  EXPECT_EQ(score.CountIfChanged({0, 1, 0, 0, 0}), (ScoreMessage{0, 1, 0, 0, 0}));
  // An explicit count counts as the last message too.
  score.Count({0, 2, 0, 0, 0}, true);
  EXPECT_FALSE(score.CountIfChanged({0, 2, 0, 0, 0}).has_value());
}

}  // namespace
}  // namespace gameplay

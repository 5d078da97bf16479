// A single-play match repeats exactly from its seed, grid included; another seed plays another match.
#include <gtest/gtest.h>

#include "tests/support/MatchWorld.h"

namespace {

using testsupport::MatchWorld;

gameplay::MatchOutcome Play(std::uint64_t seed) {
  testsupport::MatchWorldOptions options;
  options.seed = seed;
  MatchWorld w(options);
  EXPECT_TRUE(w.PlaySingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  EXPECT_EQ(w.Log(0).outcomes.size(), 1u);
  return w.Log(0).outcomes.empty() ? gameplay::MatchOutcome{} : w.Log(0).outcomes[0];
}

TEST(MatchDeterminism, OneSeedGivesOneOutcomeAndAnotherSeedAnother) {
  const gameplay::MatchOutcome first = Play(7);
  const gameplay::MatchOutcome again = Play(7);
  const gameplay::MatchOutcome other = Play(8);
  EXPECT_EQ(first, again);
  EXPECT_EQ(first.gridHash, again.gridHash);
  EXPECT_NE(first.gridHash, other.gridHash);
  EXPECT_NE(first, other);
}

}  // namespace

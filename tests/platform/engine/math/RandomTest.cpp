/*
 * Tests the seeded generator in two ways: exact reproducibility of its sequence, and the bounds
 * and spread of the values derived from it. Each draw advances the generator's state, so the order
 * of calls matters wherever sequences are compared. The statistical tests use fixed seeds, which
 * makes their outcome repeatable.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/math/Random.h"

namespace engine::test {
namespace {

// Takes the generator by reference and leaves it count draws further on; several tests use this to
// skip ahead.
std::vector<std::uint32_t> Draw(Random& random, int count) {
  std::vector<std::uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.NextUInt());
  return values;
}

TEST(MathRandom, SameSeedRepeatsTheSequence) {
  Random a(12345);
  Random b(12345);
  EXPECT_EQ(Draw(a, 1000), Draw(b, 1000));
  Random c(12346);
  Random d(12345);
  EXPECT_NE(Draw(c, 10), Draw(d, 10));
  // a has already made 1000 draws, so these are draws 1001 to 1005. After reseeding, the same 1000
  // must be skipped before they can match.
  const std::vector<std::uint32_t> first = Draw(a, 5);
  a.Seed(12345);
  Draw(a, 1000);
  EXPECT_EQ(Draw(a, 5), first);
}

TEST(MathRandom, StateCanBeSavedAndRestored) {
  Random random(99);
  // Moves off the seed first, so that the saved state has to capture the position in the sequence.
  Draw(random, 17);
  const Random::State saved = random.GetState();
  const std::vector<std::uint32_t> next = Draw(random, 20);
  random.SetState(saved);
  EXPECT_EQ(Draw(random, 20), next);
  Random zeroed(1);
  // A value-initialised state must behave as if seeded with 0.
  zeroed.SetState(Random::State{});
  Random seededZero(0);
  EXPECT_EQ(Draw(zeroed, 5), Draw(seededZero, 5));
}

TEST(MathRandom, SequenceIsFixedAcrossBuilds) {
  // Recorded from this implementation; a change here changes every seeded run.
  Random random(42);
  EXPECT_EQ(Draw(random, 4),
            (std::vector<std::uint32_t>{0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u}));
  // Starts over so the ranges consume the raw draws listed above. 0x69e85a2a is about 0.4137 of
  // the 32-bit range, giving 41 of 100; 0xf843fad0 is about 0.9698, giving 9 of 10 and so -5 + 9 =
  // 4.
  random.Seed(42);
  EXPECT_EQ(random.Range(0, 100), 41);
  EXPECT_EQ(random.Range(-5, 5), 4);
  EXPECT_EQ(random.Value(), 0.00398397492f);
}

TEST(MathRandom, IntRangeStaysInsideAndHitsEveryValue) {
  Random random(1);
  std::array<int, 5> hits{};
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    // Shifts -2..2 to indices 0..4; the assertions above keep the index in bounds.
    ++hits[static_cast<std::size_t>(v + 2)];
  }
  for (const int count : hits) {
    // 2000 draws over five values average 400 each.
    EXPECT_GT(count, 300);
    EXPECT_LT(count, 500);
  }
}

TEST(MathRandom, IntRangeEdgeCases) {
  Random random(2);
  const Random::State before = random.GetState();
  EXPECT_EQ(random.Range(5, 5), 5);
  // Empty and reversed integer ranges return the first bound without consuming a draw, so the
  // state words stay equal.
  EXPECT_EQ(random.Range(5, 3), 5);
  const Random::State after = random.GetState();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(before.words[i], after.words[i]);
  EXPECT_EQ(random.Range(7, 8), 7);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range does not fit in an int, so computing it as a signed difference would
    // overflow.
    const int v = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(v, std::numeric_limits<int>::max());
    sawNegative = sawNegative || v < 0;
    sawPositive = sawPositive || v > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

TEST(MathRandom, ValueAndFloatRangeStayInside) {
  Random random(3);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    const float r = random.Range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 4.0f);
    // Unlike the integer overload, the float one accepts its bounds in either order and still
    // covers the span.
    const float swapped = random.Range(4.0f, -2.5f);
    ASSERT_GE(swapped, -2.5f);
    ASSERT_LE(swapped, 4.0f);
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.01);
}

TEST(MathRandom, CirclePointsHaveTheRightMagnitudeAndSpread) {
  Random random(4);
  double sqrSum = 0;
  double xSum = 0;
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i) {
    const Vec2 inside = random.InsideUnitCircle();
    ASSERT_LE(inside.SqrMagnitude(), 1.0f);
    sqrSum += inside.SqrMagnitude();
    xSum += inside.x;
    ASSERT_NEAR(random.OnUnitCircle().Magnitude(), 1.0f, 1e-5f);
  }
  // Uniform over the disc: the mean squared radius is 1/2.
  EXPECT_NEAR(sqrSum / kCount, 0.5, 0.01);
  // Points spread evenly around the centre average out to it; a lopsided distribution would shift
  // this mean.
  EXPECT_NEAR(xSum / kCount, 0.0, 0.02);
}

TEST(MathRandom, SpherePointsHaveTheRightMagnitudeAndSpread) {
  Random random(5);
  double sqrSum = 0;
  Vec3 onSum;
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i) {
    const Vec3 inside = random.InsideUnitSphere();
    ASSERT_LE(inside.SqrMagnitude(), 1.0f);
    sqrSum += inside.SqrMagnitude();
    const Vec3 on = random.OnUnitSphere();
    ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
    onSum += on;
  }
  // Uniform over the ball: the mean squared radius is 3/5.
  EXPECT_NEAR(sqrSum / kCount, 0.6, 0.01);
  // For 20000 even, independent points the mean vector is typically about 1 / sqrt(20000) = 0.007
  // long, well under the limit.
  EXPECT_LT((onSum / kCount).Magnitude(), 0.03f);
}

}  // namespace
}  // namespace engine::test

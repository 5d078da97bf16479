/*
 * Pins the scalar helpers to hand-computed results, with most of the weight on edges: clamped
 * parameters, equal ends, wrapped negatives, ties, values beyond the int range and zero elapsed
 * time. The tests are independent of one another. Only the SmoothDamp tests carry state, in a
 * velocity variable that the call updates and that must be handed back on the next frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/math/Mathf.h"

namespace engine::test {
namespace {

TEST(Mathf, LerpClampsTAndLerpUnclampedDoesNot) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 3), 4);
  // Past the end it extrapolates: 2 + (4 - 2) * 3 = 8.
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 3), 8);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, -1), 0);
}

TEST(Mathf, InverseLerpClampsAndSurvivesEqualEnds) {
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // Reversed ends work too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1);
  // Equal ends leave a zero span to divide by; the result must be 0, not NaN or infinity.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 10), 0);
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

// One input with the expected result of both wrapping functions, which share the same length.
struct WrapCase {
  float t;
  float length;
  float repeat;
  float pingPong;
};

TEST(Mathf, RepeatAndPingPongWrapBothSigns) {
  // Repeat has period length, PingPong twice that. For t = -0.5 and length 2, Repeat gives -0.5 +
  // 2 = 1.5, while PingPong mirrors at zero and gives 0.5. At t = 2 Repeat is back at 0 but
  // PingPong is at its peak of 2.
  const WrapCase cases[] = {
      {0.5f, 2, 0.5f, 0.5f}, {2, 2, 0, 2}, {3, 2, 1, 1}, {5, 2, 1, 1}, {-0.5f, 2, 1.5f, 0.5f}, {-3, 2, 1, 1},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
  }
}

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  // Exactly half a turn could go either way; it is reported as positive.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  // 630 wraps to 270, and 270 - 360 = -90.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540 + 90), -90);
  // Across 0/360, not back through 180.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

TEST(Mathf, RoundSendsHalvesToEven) {
  const float inputs[] = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 1.4f, 1.6f, -1.6f};
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2; the last three inputs are not ties
  // and round to the nearest integer.
  const int expected[] = {0, 2, 2, 0, -2, -2, 1, 2, -2};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(inputs[i]);
    EXPECT_EQ(Mathf::RoundToInt(inputs[i]), expected[i]);
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
  // Casting a float outside the int range is undefined in C++, so these inputs must be caught
  // before the cast. Large values stick at the nearest limit and NaN becomes 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // The gap of 0.5 is tiny relative to 1e6, so the tolerance has to grow with the operands.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothStepEasesAndClamps) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, scaled by 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
  float value = 0;
  float velocity = 0;
  float previous = value;
  for (int frame = 0; frame < 150; ++frame) {
    // velocity is both input and output. 150 frames of 0.02 s make 3 s, ten times the smoothing
    // time, enough to settle.
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
    ASSERT_GE(value, previous) << "frame " << frame;
    ASSERT_LE(value, 10.0f) << "frame " << frame;
    previous = value;
  }
  EXPECT_NEAR(value, 10, 0.01f);
  EXPECT_NEAR(velocity, 0, 0.1f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
  float value = 0;
  float velocity = 0;
  for (int frame = 0; frame < 50; ++frame) value = Mathf::SmoothDamp(value, 100, velocity, 0.3f, 1, 0.02f);
  // One second at a speed of at most 1; unlimited it would be nearly there.
  EXPECT_GT(value, 0.3f);
  EXPECT_LT(value, 1.05f);
}

// A zero time step must leave both value and velocity alone rather than divide by it.
TEST(Mathf, SmoothDampWithoutElapsedTimeChangesNothing) {
  float velocity = 2;
  EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, 0.3f, Mathf::Infinity, 0), 1);
  EXPECT_EQ(velocity, 2);
}

}  // namespace
}  // namespace engine::test

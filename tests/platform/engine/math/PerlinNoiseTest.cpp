/*
 * Checks the noise function by its properties rather than by recorded values: range and mean, the
 * value at integer points, continuity, matching slopes across cell borders, and the period of 256.
 * Huge and non-finite coordinates must still give a usable number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/PerlinNoise.h"

namespace engine::test {
namespace {

TEST(MathPerlinNoise, StaysInZeroToOneAndUsesTheRange) {
  float lowest = 1;
  float highest = 0;
  double sum = 0;
  int count = 0;
  // 300 by 300 samples at fractional steps, covering many cells at varied positions inside them.
  for (int i = -150; i < 150; ++i) {
    for (int j = -150; j < 150; ++j) {
      const float n = PerlinNoise(i * 0.173f, j * 0.219f);
      ASSERT_GE(n, 0.0f) << i << ", " << j;
      ASSERT_LE(n, 1.0f) << i << ", " << j;
      lowest = std::fmin(lowest, n);
      highest = std::fmax(highest, n);
      sum += n;
      ++count;
    }
  }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
  EXPECT_NEAR(sum / count, 0.5, 0.02);
}

TEST(MathPerlinNoise, IsHalfOnTheLatticeAndSmoothBetween) {
  // Gradient noise vanishes at integer points, and zero maps to the middle of the 0 to 1 range.
  EXPECT_EQ(PerlinNoise(0, 0), 0.5f);
  EXPECT_EQ(PerlinNoise(-7, 12), 0.5f);
  for (const float x : {-3.3f, -0.0001f, 0.5f, 4.75f, 100.1f}) {
    const float y = 1.37f;
    // A step of 0.001 may change the result by 0.005 at most, which bounds the slope at about 5
    // and exposes jumps.
    EXPECT_NEAR(PerlinNoise(x, y), PerlinNoise(x + 0.001f, y), 0.005f) << x;
    EXPECT_NEAR(PerlinNoise(y, x), PerlinNoise(y, x + 0.001f), 0.005f) << x;
  }
  // Across the cell boundary at zero as well.
  EXPECT_NEAR(PerlinNoise(-0.0005f, 0.3f), PerlinNoise(0.0005f, 0.3f), 0.005f);
}

TEST(MathPerlinNoise, HasNoCreasesAtCellEdges) {
  // The slope just left and just right of a lattice line agree; a linear blend between cells would not.
  const float h = 1e-3f;
  for (const float edge : {1.0f, 2.0f, 5.0f, -3.0f, 17.0f}) {
    for (const float across : {0.37f, 2.81f}) {
      // One-sided difference quotients, each taken entirely within the cell on its own side of the
      // edge.
      const float left = (PerlinNoise(edge, across) - PerlinNoise(edge - h, across)) / h;
      const float right = (PerlinNoise(edge + h, across) - PerlinNoise(edge, across)) / h;
      EXPECT_NEAR(left, right, 0.02f) << edge << ", " << across;
    }
  }
}

TEST(MathPerlinNoise, IsDeterministicAndRepeatsEvery256) {
  EXPECT_EQ(PerlinNoise(3.25f, -1.5f), PerlinNoise(3.25f, -1.5f));
  // 3.25 + 256 = 259.25 and -1.5 - 256 = -257.5. These fractions are exact in float, so the
  // results can be compared exactly.
  EXPECT_EQ(PerlinNoise(3.25f, -1.5f), PerlinNoise(259.25f, -1.5f));
  EXPECT_EQ(PerlinNoise(3.25f, -1.5f), PerlinNoise(3.25f, -257.5f));
  // A shift by one cell must change the value, which rules out a shorter period of 1.
  EXPECT_NE(PerlinNoise(3.25f, -1.5f), PerlinNoise(4.25f, -1.5f));
  // Huge coordinates must not overflow the cell index.
  const float huge = PerlinNoise(3e30f, -3e30f);
  EXPECT_GE(huge, 0.0f);
  EXPECT_LE(huge, 1.0f);
}

TEST(MathPerlinNoise, NonFiniteInputGivesTheMiddle) {
  EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1), 0.5f);
  EXPECT_EQ(PerlinNoise(1, Mathf::Infinity), 0.5f);
  EXPECT_EQ(Mathf::PerlinNoise(0.3f, 0.7f), PerlinNoise(0.3f, 0.7f));
}

}  // namespace
}  // namespace engine::test

/*
 * Checks float colours, their blending, and conversion to and from byte channels. Going to bytes
 * clamps, scales by 255 and rounds to nearest, which is what lets a byte survive the trip through
 * float.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace engine::test {
namespace {

TEST(MathColor, ConstructorsDefaultAlpha) {
  // No arguments give alpha 0, whereas three channels without an alpha give an opaque colour.
  EXPECT_TRUE(Near(Color(), Color(0, 0, 0, 0)));
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::Clear().a, 0.0f);
  EXPECT_EQ(Color::Grey(), Color::Gray());
}

TEST(MathColor, LerpClampsAndArithmeticIsPerChannel) {
  const Color from(0, 0, 0, 0);
  const Color to(1, 0.5f, 0.25f, 1);
  EXPECT_TRUE(Near(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f)));
  // A factor outside 0 to 1 stops at the nearer end here; the unclamped form below extrapolates
  // past it.
  EXPECT_TRUE(Near(Color::Lerp(from, to, 2), to));
  EXPECT_TRUE(Near(Color::Lerp(from, to, -1), from));
  EXPECT_TRUE(Near(Color::LerpUnclamped(from, to, 2), Color(2, 1, 0.5f, 2)));
  EXPECT_TRUE(Near(Color(0.5f, 1, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0.2f, 0.5f)));
  EXPECT_TRUE(
      Near(Color(0.2f, 0.4f, 0.6f, 0.8f) * 0.5f + Color(0.1f, 0, 0, 0), Color(0.2f, 0.2f, 0.3f, 0.4f)));
}

TEST(MathColor, ToColor32ClampsAndRounds) {
  // 1.2 and -0.1 are clamped to 255 and 0, 0.5 * 255 = 127.5 rounds up to 128, and 0.2 * 255 is
  // 51.
  EXPECT_EQ(Color32(Color(1.2f, -0.1f, 0.5f, 0.2f)), Color32(255, 0, 128, 51));
  // The scaled values are 254.745, 0.255 and 0.765. Truncation would give 254 and 0 where 255 and
  // 1 are expected.
  EXPECT_EQ(Color32(Color(0.999f, 0.001f, 0.003f, 1)), Color32(255, 0, 1, 255));
}

TEST(MathColor, Color32RoundTripsThroughColor) {
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    // Green runs backwards and alpha at half speed, so mixing either up with red changes the
    // result.
    const Color32 original(byte, static_cast<std::uint8_t>(255 - v), byte, static_cast<std::uint8_t>(v / 2));
    const Color asFloat = original;
    ASSERT_EQ(Color32(asFloat), original) << v;
  }
  const Color white = Color32(255, 255, 255, 255);
  EXPECT_TRUE(Near(white, Color::White()));
}

}  // namespace
}  // namespace engine::test

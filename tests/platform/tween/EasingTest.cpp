// The package's ease table: its ends, its names, and the default curve.
#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

namespace tween {
namespace {

// Written out by hand, so a curve added to Ease is covered by the test below only once it is
// listed here too.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndIsNamedByItsWord) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(Easing::Name(ease));
    // Both ends are compared exactly, not nearly, so that a finished tween lands on its end value
    // without a remainder.
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Easing::FromName(Easing::Name(ease)), ease);
  }
  // FromName wants the whole word in its exact case and returns an empty optional for anything
  // else.
  EXPECT_FALSE(Easing::FromName("OutQuadratic").has_value());
  EXPECT_FALSE(Easing::FromName("outquad").has_value());
}

TEST(Easing, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float x;
    float expected;
  };
  // OutQuad at 0.1 is 1 - 0.9 * 0.9 = 0.19, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
  // OutBounce first touches 1 at 1/2.75, well before its end. InBack dips below 0 and OutElastic
  // rises to 1.25, so code that uses a curve must accept results outside 0 to 1.
  const Case cases[] = {
      {Ease::OutQuad, 0.1f, 0.19f},      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutElastic, 0.1f, 1.25f},   {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::Linear, 0.3f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.x));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.x), c.expected, 1e-5);
  }
}

TEST(Easing, TheDefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace tween

// The 37 easing styles by their numbers, their quirks, the curve adapters and the routine tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/ease/EaseImplement.h"
#include "utility/ease/EaseUtility.h"

namespace utilitytest {
namespace {

using utility::EaseStyle;
using utility::EaseUtility;

TEST(EaseStyles, EasedLerpMatchesTheTable) {
  struct Row {
    EaseStyle style;
    const char* name;
    // Expected results at t = 0.2, 0.5 and 0.8 on a lerp from 0 to 1, so each is the bare easing
    // factor. For QuadEaseInOut at 0.2 that is 2 x 0.2 x 0.2 = 0.08.
    float at02, at05, at08;
  };
  // Results are not clamped to the end values: the Back styles dip below 0 or pass 1, and
  // ElasticEaseOut gives 1.125 at 0.2.
  const Row rows[] = {
      {EaseStyle::QuadEaseInOut, "QuadEaseInOut", 0.08f, 0.5f, 0.92f},
      {EaseStyle::QuadEaseOut, "QuadEaseOut", 0.36f, 0.75f, 0.96f},
      {EaseStyle::CubicEaseOut, "CubicEaseOut", 0.488f, 0.875f, 0.992f},
      {EaseStyle::SineEaseIn, "SineEaseIn", 0.048943f, 0.292893f, 0.690983f},
      {EaseStyle::ExpoEaseIn, "ExpoEaseIn", 0.002906f, 0.030250f, 0.249000f},
      {EaseStyle::ExpoEaseOut, "ExpoEaseOut", 0.75f, 0.968750f, 0.996094f},
      {EaseStyle::BackEaseIn, "BackEaseIn", -0.046451f, -0.087698f, 0.294198f},
      {EaseStyle::BackEaseInOut, "BackEaseInOut", -0.092556f, 0.5f, 1.092556f},
      {EaseStyle::ElasticEaseOut, "ElasticEaseOut", 1.125f, 1.015625f, 1.001953f},
      {EaseStyle::BounceEaseOut, "BounceEaseOut", 0.3025f, 0.765625f, 0.94f},
      {EaseStyle::BounceEaseInOut, "BounceEaseInOut", 0.11375f, 0.5f, 0.88625f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 0.2f, r.style), r.at02, 1e-5);
    EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 0.5f, r.style), r.at05, 1e-5);
    EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 0.8f, r.style), r.at08, 1e-5);
  }
}

TEST(EaseStyles, TheNumbersAreTheStoredOnes) {
  // The numbers are pinned because they are what gets stored: a style inserted in the middle would
  // shift those after it and silently change existing data.
  EXPECT_EQ(static_cast<int>(EaseStyle::QuadEaseInOut), 5);
  EXPECT_EQ(static_cast<int>(EaseStyle::QuadEaseOut), 6);
  EXPECT_EQ(static_cast<int>(EaseStyle::StrongEaseInOut), 36);
  // Comparing function addresses proves which function a style maps to, where comparing a few
  // sampled values could miss a swap between similar curves.
  EXPECT_EQ(EaseUtility::Function(EaseStyle::QuadEaseOut), &utility::EaseImplement::QuadEaseOut);
  EXPECT_EQ(EaseUtility::Function(EaseStyle::Linear), &utility::EaseImplement::LinearEaseNone);
  EXPECT_EQ(EaseUtility::Function(EaseStyle::BounceEaseIn), &utility::EaseImplement::BounceEaseIn);
  EXPECT_EQ(EaseUtility::Function(EaseStyle::SineEaseInOut), &utility::EaseImplement::SineEaseInOut);
  // Styles run from 0 to 36, so 37 is the first number past the end and yields an empty delegate.
  EXPECT_FALSE(EaseUtility::Get(static_cast<EaseStyle>(37)));
  EXPECT_TRUE(EaseUtility::Get(EaseStyle::StrongEaseIn));
}

TEST(EaseStyles, QuirksAndEndsAreKept) {
  // The curve falls 0.001 short of its end, in line with the table: 2^-5 - 0.001 = 0.03025 at the
  // halfway point. At t = 0 the result is exactly 0.
  EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 1.0f, EaseStyle::ExpoEaseIn), 0.999f, 1e-6);
  EXPECT_EQ(EaseUtility::EasedLerp(0.0f, 1.0f, 0.0f, EaseStyle::ExpoEaseIn), 0.0f);
  EXPECT_EQ(EaseUtility::EasedLerp(0.0f, 1.0f, 1.0f, EaseStyle::ExpoEaseOut), 1.0f);
  // 1 / 2.75 is where the first bounce arc ends: 7.5625 x (1 / 2.75)^2 = 1, so the curve touches
  // its end value there.
  EXPECT_NEAR(utility::EaseImplement::BounceEaseOut(1.0f / 2.75f, 0.0f, 1.0f, 1.0f), 1.0f, 1e-5);
  EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 10.0f, 0.5f, EaseStyle::QuadEaseIn), 2.5f, 1e-6);
  // The arguments are time, start, change and duration. With a change of 0, the elastic swing must
  // vanish and return the start value exactly.
  for (float t : {0.1f, 0.4f, 0.7f}) {
    EXPECT_EQ(utility::EaseImplement::ElasticEaseIn(t, 3.0f, 0.0f, 1.0f), 3.0f);
    EXPECT_EQ(utility::EaseImplement::ElasticEaseInOut(t, 3.0f, 0.0f, 1.0f), 3.0f);
  }
  EXPECT_EQ(
      EaseUtility::EasedLerp(engine::Vec3(0.0f, 10.0f, -4.0f), engine::Vec3(4.0f, 0.0f, 4.0f), 0.5f, EaseStyle::Linear),
      engine::Vec3(2.0f, 5.0f, 0.0f));
}

class EaseErrors : public testsupport::HeadlessEngineTest {};

TEST_F(EaseErrors, AnUndefinedStyleEasesLinearlyAndSaysWhich) {
  // 40 lies outside the defined styles. The call still gives a usable linear result, 0.3 for 0.3,
  // and logs the offending number once.
  ExpectError("EaseStyle 40 is not defined");
  EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 0.3f, static_cast<EaseStyle>(40)), 0.3f, 1e-6);
  EXPECT_EQ(ErrorCount("EaseStyle 40"), 1u);
}

TEST(EaseCurves, BezierAndCurveAdaptersReadTheirArguments) {
  const utility::EaseDelegate bezier = EaseUtility::CubicBezier(0.0f, 0.0f, 1.0f, 1.0f);
  // Control points on the diagonal make the curve linear, and the third argument is a change: 10 +
  // 2 x 0.5 = 11.
  EXPECT_NEAR(bezier(0.5f, 10.0f, 2.0f, 1.0f), 11.0f, 1e-5);
  const engine::AnimationCurve ramp = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
  // This adapter passes only the time to the curve: ramp(0.25) = 0.5, whatever the start, change
  // and duration say.
  EXPECT_NEAR(EaseUtility::FromAnimationCurve(ramp)(0.25f, 100.0f, 100.0f, 9.0f), 0.5f, 1e-6);
  // Here the third argument is the end value, not a change as in the Bezier delegate, and time is
  // divided by duration before the curve is read. A duration of 0 returns the end value.
  const utility::EaseDelegate scaling = EaseUtility::FromScalingAnimationCurve(ramp);
  EXPECT_NEAR(scaling(1.0f, 10.0f, 20.0f, 2.0f), 20.0f, 1e-5);  // 10 + 10 x curve(0.5) = 10 + 10 x 1
  EXPECT_EQ(scaling(1.0f, 10.0f, 20.0f, 0.0f), 20.0f);
  EXPECT_NEAR(EaseUtility::EasedLerp(5.0f, 9.0f, 0.5f, ramp), 1.0f, 1e-6);  // the curve alone
}

// A minimal behaviour whose only purpose is to own the routines that the tween tests start.
class Host : public engine::Cloneable<Host, engine::Behaviour> {};
using EaseTo = testsupport::HeadlessEngineTest;

TEST_F(EaseTo, ReportsTheStartAtOnceAndTheExactEndLast) {
  Host* host = engine::Node::Create("Host")->AddComponent<Host>();
  std::vector<float> values;
  bool completed = false;
  host->StartRoutine(EaseUtility::To(
      0.0f, 1.0f, 0.5f, EaseStyle::Linear, [&values](float v) { values.push_back(v); },
      [&completed] { completed = true; }));
  // No frame has passed yet: StartRoutine runs the tween up to its first wait, so the start value
  // is reported within the call.
  ASSERT_EQ(values, std::vector<float>{0.0f});
  // Six steps of 0.1 s make 0.6 s, which is past the 0.5 s duration.
  StepFrames(6, 0.1);
  ASSERT_GE(values.size(), 5u);
  EXPECT_EQ(values.back(), 1.0f);
  // The last value is left out of the strict comparison, because the closing report of the exact
  // end is checked separately and need not exceed the value before it.
  for (std::size_t i = 1; i + 1 < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  EXPECT_TRUE(completed);
}

TEST_F(EaseTo, NoUpdateCallbackStillCompletesAndZeroDurationCompletesAtOnce) {
  Host* host = engine::Node::Create("Host")->AddComponent<Host>();
  int completed = 0;
  // The update callback is null, and the tween must still run its time and call the completion.
  host->StartRoutine(EaseUtility::To(0.0f, 1.0f, 0.2f, EaseStyle::QuadEaseOut, nullptr, [&completed] { ++completed; }));
  std::vector<engine::Vec3> ends;
  host->StartRoutine(EaseUtility::To(
      engine::Vec3(), engine::Vec3(1.0f, 2.0f, 3.0f), 0.0f, EaseStyle::Linear,
      [&ends](engine::Vec3 v) { ends.push_back(v); }, [&completed] { ++completed; }));
  // Only the zero-length tween has finished so far, inside StartRoutine and with no frame stepped.
  // It reports the end value alone, without the start. The 0.2 s tween completes during the three
  // steps below.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ends, std::vector<engine::Vec3>{engine::Vec3(1.0f, 2.0f, 3.0f)});
  StepFrames(3, 0.1);
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace utilitytest

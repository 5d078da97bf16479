/*
 * Evaluates curves at, between and outside their keys, then edits the key list. A `Keyframe` takes
 * time, value, in tangent and out tangent. Evaluation finds the two keys around the time and
 * blends them with a cubic Hermite, using the left key's out tangent and the right key's in
 * tangent. This relies on keys being sorted with no two at the same time, which the constructor
 * and the editing calls maintain.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

#include "platform/engine/math/AnimationCurve.h"

namespace engine::test {
namespace {

TEST(MathAnimationCurve, EmptyCurveIsZeroAndOneKeyIsFlat) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  // The steep tangents would show up as values other than 7 if a lone key were extrapolated along
  // its slope.
  const AnimationCurve single({Keyframe(2, 7, 5, -5)});
  for (const float t : {-100.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7) << t;
}

TEST(MathAnimationCurve, HermiteUsesOutThenInTangentScaledByTheInterval) {
  // The unused tangents (in of the first key, out of the second) are set to catch a mix-up.
  const AnimationCurve curve({Keyframe(0, 0, 5, 1), Keyframe(2, 1, 0, -7)});
  // s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125; 0.125 * 2 * 1 + 0.5 * 1 = 0.75.
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 0.75f);
  // s = 0.25: h10 = 0.140625, h01 = 0.15625; 0.140625 * 2 + 0.15625 = 0.4375.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.4375f);
  // At s = 0 and s = 1 the tangent terms vanish, leaving the key values.
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
}

TEST(MathAnimationCurve, ClampsToTheEndValuesOutsideTheKeys) {
  const AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(3.001f), 20);
  EXPECT_FLOAT_EQ(curve.Evaluate(1e9f), 20);
  // NaN yields the last key's value instead of spreading into the result.
  EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 20);
}

TEST(MathAnimationCurve, LinearIsStraightAndConstantIsFlat) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 1);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.9f), 3.6f);
  // Both ends share time 2, and times are unique, so one key remains.
  EXPECT_EQ(AnimationCurve::Linear(2, 5, 2, 9).Length(), 1);
  const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
  EXPECT_FLOAT_EQ(constant.Evaluate(0.3f), 3);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // An ease starts below the straight line. With zero end tangents the Hermite sum at 0.1 is 3 *
  // 0.01 - 2 * 0.001 = 0.028.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

TEST(MathAnimationCurve, EvaluatePicksTheSegmentAroundT) {
  const AnimationCurve curve({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 1), Keyframe(3, 0, -0.5f, 0)});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
  // Second segment, s = 0.5, dt = 2: 0.5 * 1 + 0.125 * 2 * 1 + 0.5 * 0 - 0.125 * 2 * -0.5 = 0.875.
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 0.875f);
}

TEST(MathAnimationCurve, InfiniteTangentHoldsTheLeftValue) {
  const float step = std::numeric_limits<float>::infinity();
  const AnimationCurve curve({Keyframe(0, 1, 0, step), Keyframe(1, 5, 0, 0)});
  // An infinite tangent makes the segment a step: 1 holds right up to the second key, then 5
  // applies at it. Feeding infinity into the Hermite sum would not give a finite value.
  EXPECT_EQ(curve.Evaluate(0.99f), 1);
  EXPECT_EQ(curve.Evaluate(1), 5);
}

TEST(MathAnimationCurve, KeysStaySortedAndUniqueInTime) {
  AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 99),
                        Keyframe(std::numeric_limits<float>::quiet_NaN(), 1)});
  // Of the two keys at time 2 the first one given stays, and the key with a NaN time is dropped.
  ASSERT_EQ(curve.Length(), 2);
  EXPECT_EQ(curve.Keys()[0].time, 0);
  EXPECT_EQ(curve.Keys()[1].value, 20);
  // Returns the index where the key landed, or -1 when its time is already taken. After these
  // three calls the times are -1, 0, 1, 2.
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(1, 11), -1);
  EXPECT_EQ(curve.AddKey(-1, -10), 0);
  EXPECT_EQ(curve.Length(), 4);
  // Moving the key at -1 to time 5 re-sorts it to the end, giving 0, 1, 2, 5.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 3);
  // Time 2 is occupied, so the move is refused and the key at 0 stays put. Index 7 does not exist
  // and is refused too.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 0)), -1);
  EXPECT_EQ(curve.MoveKey(7, Keyframe(9, 0)), -1);
  // Removes the key at 0; index 10 is out of range and ignored. The length of 3 also confirms that
  // the refused move lost no key.
  curve.RemoveKey(0);
  curve.RemoveKey(10);
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[0].time, 1);
  EXPECT_EQ(curve.Keys()[2].time, 5);
}

}  // namespace
}  // namespace engine::test

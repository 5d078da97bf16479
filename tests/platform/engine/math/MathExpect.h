/*
 * Gives tests a way to compare math values within a tolerance and print both sides on failure.
 * Each Near overload unpacks its type into component lists, ComponentsNear compares them pairwise,
 * and Described adds the text to a failed result. SameRotation works on the angle between two
 * quaternions instead. The results are AssertionResult values, so they belong inside EXPECT_TRUE
 * or ASSERT_TRUE.
 */
#pragma once
// Component-wise tolerance checks for the math tests, with readable failure text.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/math/Vec4.h"

namespace engine::test {

// Only expected bounds the loop, so actual must hold at least as many values.
inline ::testing::AssertionResult ComponentsNear(std::initializer_list<float> actual,
                                                 std::initializer_list<float> expected, float tolerance) {
  auto a = actual.begin();
  for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
    // Written as a negated <= so that a NaN difference fails; a plain > would let it through.
    if (!(std::fabs(*a - *e) <= tolerance)) return ::testing::AssertionFailure();
  }
  return ::testing::AssertionSuccess();
}

template <class T>
::testing::AssertionResult Described(::testing::AssertionResult result, const T& actual, const T& expected,
                                     float tolerance) {
  // A success passes through untouched, so the values are formatted for failures only.
  if (result) return result;
  return result << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult Near(Vec2 a, Vec2 e, float tolerance = 1e-5f) {
  return Described(ComponentsNear({a.x, a.y}, {e.x, e.y}, tolerance), a, e, tolerance);
}
inline ::testing::AssertionResult Near(Vec3 a, Vec3 e, float tolerance = 1e-5f) {
  return Described(ComponentsNear({a.x, a.y, a.z}, {e.x, e.y, e.z}, tolerance), a, e, tolerance);
}
inline ::testing::AssertionResult Near(Vec4 a, Vec4 e, float tolerance = 1e-5f) {
  return Described(ComponentsNear({a.x, a.y, a.z, a.w}, {e.x, e.y, e.z, e.w}, tolerance), a, e, tolerance);
}
// Sensitive to sign: q and -q fail here although they rotate alike. Use SameRotation when only the
// rotation matters.
inline ::testing::AssertionResult Near(Quat a, Quat e, float tolerance = 1e-5f) {
  return Described(ComponentsNear({a.x, a.y, a.z, a.w}, {e.x, e.y, e.z, e.w}, tolerance), a, e, tolerance);
}
inline ::testing::AssertionResult Near(Color a, Color e, float tolerance = 1e-5f) {
  return Described(ComponentsNear({a.r, a.g, a.b, a.a}, {e.r, e.g, e.b, e.a}, tolerance), a, e, tolerance);
}

// The same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(Quat a, Quat e, float degrees = 1e-3f) {
  const float angle = Quat::Angle(a, e);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << e << " differ by " << angle << " degrees";
}

}  // namespace engine::test

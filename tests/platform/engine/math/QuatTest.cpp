/*
 * Tests the quaternion type through known angles in degrees, degenerate inputs and seeded random
 * rotations. Near is used where the components or a rotated vector are fixed, SameRotation where
 * either sign of the quaternion is acceptable. Many checks rotate a basis vector and look at where
 * it lands, which holds however the quaternion was built. Zero-length quaternions, axes and
 * directions are expected to yield the identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Random.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace engine::test {
namespace {

// Up to two full turns either way on each axis, so the inputs go far beyond the range EulerAngles
// reports. Advances the caller's generator.
Quat RandomRotation(Random& random) {
  return Quat::Euler(random.Range(-720.0f, 720.0f), random.Range(-720.0f, 720.0f),
                     random.Range(-720.0f, 720.0f));
}

TEST(MathQuat, EulerAnglesRoundTripInsideTheirRange) {
  // Here x stays within 90 degrees of zero (350 and 275 stand for -10 and -85). Outside that band
  // another triple describes the same rotation, and the angles need not come back as given.
  const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 20}, {80, 200, 300}, {275, 359, 1}, {0, 180, 0}};
  for (const Vec3& angles : cases) {
    SCOPED_TRACE(angles.ToString());
    EXPECT_TRUE(Near(Quat::Euler(angles).EulerAngles(), angles, 2e-3f));
  }
}

TEST(MathQuat, EulerAnglesDescribeTheSameRotationAndStayIn0To360) {
  Random random(7);
  for (int i = 0; i < 500; ++i) {
    const Quat q = RandomRotation(random);
    const Vec3 angles = q.EulerAngles();
    for (const float a : {angles.x, angles.y, angles.z}) {
      ASSERT_GE(a, 0.0f);
      // The upper end is excluded: a full turn must be reported as 0, not 360.
      ASSERT_LT(a, 360.0f);
    }
    // Compares rotations, not angles, since the reported triple may differ from the one drawn.
    ASSERT_TRUE(SameRotation(Quat::Euler(angles), q, 0.05f)) << angles;
  }
}

// With x at 90 or -90 degrees, y and z turn about the same line, so their separate shares cannot
// be recovered. The whole turn goes to y and z is reported as exactly 0; the rotation itself must
// survive.
TEST(MathQuat, EulerAnglesAtGimbalLockPutTheTurnOnY) {
  const Vec3 cases[] = {{90, 30, 0}, {90, 30, 20}, {-90, 30, 20}, {90, 0, 45}};
  for (const Vec3& angles : cases) {
    SCOPED_TRACE(angles.ToString());
    const Quat q = Quat::Euler(angles);
    const Vec3 reported = q.EulerAngles();
    EXPECT_EQ(reported.z, 0.0f);
    EXPECT_TRUE(SameRotation(Quat::Euler(reported), q, 0.05f)) << reported;
  }
  // With z already 0 the input has the reported form, so the angles themselves come back.
  EXPECT_TRUE(Near(Quat::Euler(90, 30, 0).EulerAngles(), Vec3(90, 30, 0), 1e-3f));
}

TEST(MathQuat, CompositionAppliesTheRightOperandFirst) {
  Random random(11);
  for (int i = 0; i < 100; ++i) {
    const Quat a = RandomRotation(random);
    const Quat b = RandomRotation(random);
    const Vec3 v = random.InsideUnitSphere() * 10.0f;
    // The vectors reach a length of 10, so rounding errors are larger than for unit vectors.
    ASSERT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
  }
  // Turning about z then about y: right goes up and stays up.
  EXPECT_TRUE(Near((Quat::Euler(0, 90, 0) * Quat::Euler(0, 0, 90)) * Vec3::Right(), Vec3::Up(), 1e-6f));
}

TEST(MathQuat, InverseUndoesTheRotationEvenWhenNotUnitLength) {
  const Quat q = Quat::Euler(10, 20, 30);
  EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity()));
  // Length 2, squared length 4. The conjugate alone would give a product with w = 4, so the
  // inverse has to divide by the squared length.
  const Quat doubled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
  EXPECT_TRUE(Near(Quat::Inverse(doubled) * doubled, Quat::Identity()));
  EXPECT_TRUE(Near(Quat::Inverse(q) * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3), 1e-5f));
  // A zero quaternion has no inverse, and dividing by its squared length would give NaN.
  EXPECT_TRUE(Near(Quat::Inverse(Quat(0, 0, 0, 0)), Quat::Identity()));
}

TEST(MathQuat, NormalizeGivesUnitLengthOrIdentity) {
  // The length is 5, so the components become 3/5 and 4/5.
  const Quat q = Quat(0, 3, 0, 4).Normalized();
  EXPECT_TRUE(Near(q, Quat(0, 0.6f, 0, 0.8f)));
  EXPECT_TRUE(Near(Quat::Normalize(Quat(0, 0, 0, 0)), Quat::Identity()));
  EXPECT_TRUE(Near(Quat(), Quat::Identity()));
}

TEST(MathQuat, AngleAxisMatchesEulerAndIgnoresAxisLength) {
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::Up()), Quat::Euler(0, 90, 0), 1e-6f));
  EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3(0, 5, 0)), Quat::Euler(0, 90, 0), 1e-6f));
  // A zero axis names no direction to turn about, so the angle is ignored.
  EXPECT_TRUE(Near(Quat::AngleAxis(45, Vec3::Zero()), Quat::Identity()));
  float degrees = 0;
  Vec3 axis;
  // -70 degrees about an axis equals 70 degrees about the opposite one. The angle comes back
  // positive, with the axis flipped and at unit length.
  Quat::AngleAxis(-70, Vec3(1, 1, 0)).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 70, 1e-3f);
  EXPECT_TRUE(Near(axis, Vec3(-1, -1, 0).Normalized()));
}

TEST(MathQuat, AngleIsExactForSmallTurnsAndIgnoresSign) {
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90, 1e-4f);
  // The cosine of half this angle rounds to 1 in float, so an arccosine of the dot product would
  // return 0.
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up())), 0.01f, 1e-5f);
  const Quat q = Quat::Euler(0, 120, 0);
  EXPECT_NEAR(Quat::Angle(q, Quat(-q.x, -q.y, -q.z, -q.w)), 0, 1e-4f);
  // The turn from -170 to 170 is 340 degrees one way and 20 the other; the smaller counts.
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, -170, 0), Quat::Euler(0, 170, 0)), 20, 1e-3f);
}

TEST(MathQuat, SlerpHalfwayAndAtTheEnds) {
  const Quat from = Quat::Identity();
  const Quat to = Quat::Euler(0, 90, 0);
  EXPECT_TRUE(Near(Quat::Slerp(from, to, 0.5f), Quat::Euler(0, 45, 0), 1e-6f));
  EXPECT_TRUE(
      Near(Quat::Slerp(from, to, 0.25f) * Vec3::Forward(), Quat::Euler(0, 22.5f, 0) * Vec3::Forward()));
  EXPECT_TRUE(SameRotation(Quat::Slerp(from, to, 0), from));
  // t = 3 is clamped to 1, while SlerpUnclamped below carries on past the end: 2 * 90 = 180.
  EXPECT_TRUE(SameRotation(Quat::Slerp(from, to, 3), to));
  EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(from, to, 2), Quat::Euler(0, 180, 0)));
  // Halfway, symmetry makes Lerp meet the Slerp result; at other fractions the two need not agree.
  EXPECT_TRUE(SameRotation(Quat::Lerp(from, to, 0.5f), Quat::Euler(0, 45, 0)));
}

TEST(MathQuat, SlerpAndLerpTakeTheShorterWay) {
  const Quat to = Quat::Euler(0, 90, 0);
  // The same rotation as to, but with a negative dot product against the identity. Unless one sign
  // is flipped first, the blend runs the long way and halfway lands at -135 degrees instead of 45.
  const Quat negated(-to.x, -to.y, -to.z, -to.w);
  EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::Identity(), negated, 0.5f), Quat::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quat::Lerp(Quat::Identity(), negated, 0.5f), Quat::Euler(0, 45, 0)));
  // 350 degrees one way is 10 the other.
  EXPECT_TRUE(
      SameRotation(Quat::Slerp(Quat::Identity(), Quat::Euler(0, 350, 0), 0.5f), Quat::Euler(0, -5, 0)));
}

TEST(MathQuat, LookRotationTurnsForwardOntoTheDirection) {
  // The last two directions lie along the y axis, where a y up vector cannot settle the roll. The
  // loop therefore checks only the forward direction and unit length.
  const Vec3 directions[] = {{0, 0, 1},      {1, 0, 0}, {0, 0, -1}, {1, 2, 3},
                             {-4, -1, 0.5f}, {0, 1, 0}, {0, -3, 0}};
  for (const Vec3& direction : directions) {
    SCOPED_TRACE(direction.ToString());
    const Quat q = Quat::LookRotation(direction);
    EXPECT_TRUE(Near(q * Vec3::Forward(), direction.Normalized()));
    EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1, 1e-5f);
  }
}

TEST(MathQuat, LookRotationKeepsUpAsUpAsPossible) {
  const Quat level = Quat::LookRotation(Vec3(1, 0, 1));
  EXPECT_TRUE(Near(level * Vec3::Up(), Vec3::Up()));
  // Right is up cross forward: (0, 1, 0) x (1, 0, 1) = (1, 0, -1).
  EXPECT_TRUE(Near(level * Vec3::Right(), Vec3(1, 0, -1).Normalized()));
  const Quat pitched = Quat::LookRotation(Vec3(0, 1, 1));
  // Forward is tilted 45 degrees, so up cannot stay vertical, but it must still point to the upper
  // side.
  EXPECT_GT((pitched * Vec3::Up()).y, 0.0f);
  EXPECT_TRUE(Near((pitched * Vec3::Right()), Vec3::Right()));
  // An explicit up vector perpendicular to forward is matched exactly, which rolls the result.
  const Quat rolled = Quat::LookRotation(Vec3::Forward(), Vec3::Right());
  EXPECT_TRUE(Near(rolled * Vec3::Up(), Vec3::Right()));
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Zero()), Quat::Identity()));
}

TEST(MathQuat, FromToRotationIncludingOppositeDirections) {
  struct Case {
    Vec3 from;
    Vec3 to;
  };
  // Lengths vary because only direction should matter. Opposite and equal pairs have a zero cross
  // product and so give no axis; for opposite pairs any perpendicular axis will do, so the test
  // checks only where from ends up.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {3, 0, 0}},  {{1, 2, 3}, {-2, 0.5f, 1}},
                        {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, -5}}, {{0, 1, 0}, {0, -1, 0}},
                        {{1, 1, 1}, {1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
    EXPECT_TRUE(Near(Quat::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()));
  }
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::FromToRotation(Vec3(1, 0, 0), Vec3(1, 1, 0))), 45, 1e-3f);
}

TEST(MathQuat, RotateTowardsStepsAtMostTheGivenDegrees) {
  const Quat target = Quat::Euler(0, 90, 0);
  const Quat stepped = Quat::RotateTowards(Quat::Identity(), target, 10);
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), stepped), 10, 1e-3f);
  EXPECT_TRUE(SameRotation(stepped, Quat::Euler(0, 10, 0)));
  // A step larger than the 90 degrees left must land on the target, not pass it.
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(Quat::Identity(), target, 500), target));
  // No angle remains here, so the step must not be divided by it.
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(target, target, 5), target));
}

}  // namespace
}  // namespace engine::test

// The world's fixed conventions: Euler order z-x-y, left-handed axes, [0, 360) Euler angles, T*R*S.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/math/Vec4.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace engine::test {
namespace {

// One row of the table. Rotated vectors are widened to Vec4 on both sides, so one comparison
// serves vectors and quaternions alike.
struct ConventionCase {
  std::string name;
  Vec4 actual;
  Vec4 expected;
  float tolerance;
};

// Failure text names the row rather than dumping its bytes.
void PrintTo(const ConventionCase& c, std::ostream* out) { *out << c.name; }

// Copies the components in x, y, z, w order with no normalising or sign change, so the table pins
// the raw quaternion.
Vec4 AsVec4(Quat q) { return {q.x, q.y, q.z, q.w}; }

// Traced for the point (1, 0, 0): scaling gives (2, 0, 0), the quarter turn about y gives (0, 0,
// -2), and the translation gives (1, 2, 1), as the table expects.
const Mat4 kTrs = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2});

// A 90 degree turn has a half angle of 45, hence sine and cosine of 0.7071068 in the first row.
// The wrapping row follows from -10 + 360 = 350 and 370 - 360 = 10. Rows that recover angles are
// in degrees and get a wider tolerance than the unit vectors.
std::vector<ConventionCase> ConventionTable() {
  return {
      {"Euler_0_90_0_Components", AsVec4(Quat::Euler(0, 90, 0)), {0, 0.7071068f, 0, 0.7071068f}, 1e-6f},
      {"Euler_0_90_0_TurnsForwardToRight", Quat::Euler(0, 90, 0) * Vec3(0, 0, 1), Vec3(1, 0, 0), 1e-6f},
      {"Euler_90_0_0_TurnsForwardDown", Quat::Euler(90, 0, 0) * Vec3(0, 0, 1), Vec3(0, -1, 0), 1e-6f},
      {"Euler_0_0_90_TurnsRightUp", Quat::Euler(0, 0, 90) * Vec3(1, 0, 0), Vec3(0, 1, 0), 1e-6f},
      // x is applied before y; a y-then-x order would give (0, 1, 0).
      {"Euler_90_90_0_AppliesXBeforeY", Quat::Euler(90, 90, 0) * Vec3(1, 0, 0), Vec3(0, 0, -1), 1e-6f},
      {"EulerAngles_WrapInto0To360", Quat::Euler(-10, 370, 0).EulerAngles(), Vec3(350, 10, 0), 1e-4f},
      {"EulerAngles_RoundTrip_30_45_60", Quat::Euler(30, 45, 60).EulerAngles(), Vec3(30, 45, 60), 1e-4f},
      {"Trs_MapsPoint", kTrs.MultiplyPoint(Vec3(1, 0, 0)), Vec3(1, 2, 1), 1e-5f},
      {"Trs_InverseMapsPointBack", kTrs.Inverse().MultiplyPoint(Vec3(1, 2, 1)), Vec3(1, 0, 0), 1e-5f},
  };
}

class MathConventions : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(MathConventions, Holds) {
  const ConventionCase& c = GetParam();
  EXPECT_TRUE(Near(c.actual, c.expected, c.tolerance));
}

INSTANTIATE_TEST_SUITE_P(MathTable, MathConventions, ::testing::ValuesIn(ConventionTable()),
                         [](const ::testing::TestParamInfo<ConventionCase>& info) {
                           // The row name becomes part of the test name. GoogleTest accepts only
                           // letters, digits and underscores there and needs each name to be
                           // unique, so new rows must follow that.
                           return info.param.name;
                         });

TEST(MathConventionsOrder, YThenXWouldDiffer) {
  // Guards the table row above: the two orders really are distinguishable with this input.
  const Vec3 yThenX = Quat::Euler(90, 0, 0) * (Quat::Euler(0, 90, 0) * Vec3(1, 0, 0));
  // The y turn sends right to (0, 0, -1), and the x turn then lifts that to (0, 1, 0).
  EXPECT_TRUE(Near(yThenX, Vec3(0, 1, 0), 1e-6f));
}

TEST(MathConventionsOrder, CrossFollowsTheLeftHandedAxes) {
  // The cross product of two axes taken in the cycle right, up, forward is the third. Swapping the
  // operands negates it, as the last line shows with back.
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Right()), Vec3::Back());
}

}  // namespace
}  // namespace engine::test

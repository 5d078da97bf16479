/*
 * Checks 4x4 matrices: element layout, composition, inversion, and the ways of applying one to a
 * vector. Vectors are columns multiplied from the right, so in a product the rightmost matrix acts
 * first, and translation sits in the last column. The randomised tests use fixed seeds and stop at
 * the first failing sample. Inverses are judged by multiplying back and comparing with the
 * identity within a tolerance, since rounding rules out an exact match.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Error.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Random.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace engine::test {
namespace {

::testing::AssertionResult IsIdentity(const Mat4& m, float tolerance) {
  for (int column = 0; column < 4; ++column) {
    // Builds the column with a single 1 on the diagonal; column 2, for instance, is (0, 0, 1, 0).
    const Vec4 expected(column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f, column == 2 ? 1.0f : 0.0f,
                        column == 3 ? 1.0f : 0.0f);
    if (!Near(m.GetColumn(column), expected, tolerance)) {
      return ::testing::AssertionFailure() << "not the identity:\n" << m;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(MathMat4, StorageIsColumnMajor) {
  const Mat4 m = Mat4::Translate({1, 2, 3});
  // Element (row, column) is stored at column * 4 + row, so column 3, the translation, begins at
  // index 12.
  EXPECT_EQ(m.m[12], 1);
  EXPECT_EQ(m.m[13], 2);
  EXPECT_EQ(m.m[14], 3);
  EXPECT_EQ(m.Get(0, 3), 1);
  EXPECT_TRUE(Near(m.GetColumn(3), Vec4(1, 2, 3, 1)));
  EXPECT_TRUE(Near(m.GetRow(0), Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(m.GetPosition(), Vec3(1, 2, 3)));
  Mat4 edited;
  edited.SetRow(1, {5, 6, 7, 8});
  // The index is again column * 4 + row: row 1 of columns 1 and 3 lands at 5 and 13.
  EXPECT_EQ(edited.m[1 * 4 + 1], 6);
  EXPECT_EQ(edited.m[3 * 4 + 1], 8);
  // Indexes outside 0 to 3 throw. Column 4 would otherwise begin at element 16, past the end of
  // the storage.
  EXPECT_THROW(m.GetColumn(4), Error);
  EXPECT_THROW(edited.Set(-1, 0, 1), Error);
}

TEST(MathMat4, TrsIsTranslateTimesRotateTimesScale) {
  const Vec3 t(1, -2, 3);
  const Quat r = Quat::Euler(20, 30, 40);
  // An uneven scale with one mirrored axis makes the result depend on the order of the factors.
  const Vec3 s(2, 0.5f, -3);
  const Mat4 expected = Mat4::Translate(t) * Mat4::Rotate(r) * Mat4::Scale(s);
  EXPECT_EQ(Mat4::TRS(t, r, s), expected);
  const Vec3 p(0.5f, 4, -1);
  // The same mapping done without matrices: scale the point, rotate it, then add the translation.
  EXPECT_TRUE(Near(Mat4::TRS(t, r, s).MultiplyPoint3x4(p), t + r * Vec3::Scale(s, p), 1e-5f));
}

TEST(MathMat4, ProductAppliesTheRightFactorFirst) {
  const Mat4 translate = Mat4::Translate({1, 0, 0});
  const Mat4 scale = Mat4::Scale({2, 2, 2});
  // Scaling first gives (2, 2, 2), then the shift gives x = 3. The other order shifts to (2, 1, 1)
  // and doubles that to (4, 2, 2).
  EXPECT_TRUE(Near((translate * scale).MultiplyPoint(Vec3(1, 1, 1)), Vec3(3, 2, 2)));
  EXPECT_TRUE(Near((scale * translate).MultiplyPoint(Vec3(1, 1, 1)), Vec3(4, 2, 2)));
}

TEST(MathMat4, RotateMatchesQuaternionRotation) {
  Random random(3);
  for (int i = 0; i < 50; ++i) {
    const Quat q =
        Quat::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
    const Vec3 v = random.OnUnitSphere() * 3.0f;
    ASSERT_TRUE(Near(Mat4::Rotate(q).MultiplyVector(v), q * v, 1e-5f));
  }
}

TEST(MathMat4, InverseOfTrsTimesItselfIsIdentity) {
  Random random(5);
  for (int i = 0; i < 50; ++i) {
    const Vec3 t = random.InsideUnitSphere() * 100.0f;
    const Quat r =
        Quat::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
    // Each factor stays at least 0.2 from zero, because a zero scale has no inverse. The negative
    // z range covers mirrored matrices too.
    const Vec3 s(random.Range(0.2f, 5.0f), random.Range(0.2f, 5.0f), random.Range(-5.0f, -0.2f));
    const Mat4 m = Mat4::TRS(t, r, s);
    ASSERT_TRUE(IsIdentity(m.Inverse() * m, 1e-4f));
    ASSERT_TRUE(IsIdentity(m * m.Inverse(), 1e-4f));
  }
}

TEST(MathMat4, InverseOfAGeneralMatrix) {
  // Every entry non-zero, including a projective bottom row, so each cofactor term is exercised.
  const Mat4 m({2, 1, -1, 0.5f}, {0.5f, 3, 2, -1}, {1, -2, 4, 0.25f}, {3, 1, -0.5f, 2});
  EXPECT_TRUE(IsIdentity(m.Inverse() * m, 1e-5f));
  EXPECT_TRUE(IsIdentity(m * m.Inverse(), 1e-5f));
  // Transposing moves the projective row into the last column, giving the inverse a second general
  // layout to handle.
  EXPECT_TRUE(IsIdentity(m.Transpose().Inverse() * m.Transpose(), 1e-5f));
}

TEST(MathMat4, SingularMatrixInvertsToZero) {
  const Mat4 flat = Mat4::Scale({1, 0, 1});
  EXPECT_EQ(flat.Determinant(), 0);
  // With no inverse to return, the result is the zero matrix, not an exception or infinities from
  // dividing by a zero determinant.
  EXPECT_EQ(flat.Inverse(), Mat4::Zero());
}

TEST(MathMat4, DeterminantIsTheVolumeScale) {
  EXPECT_FLOAT_EQ(Mat4::Scale({2, 3, 4}).Determinant(), 24);
  // Rotation and translation leave volume alone, so 2 * 3 * -4 = -24 remains; the minus sign marks
  // the mirroring.
  EXPECT_NEAR(Mat4::TRS({5, 6, 7}, Quat::Euler(10, 20, 30), {2, 3, -4}).Determinant(), -24, 1e-4f);
}

TEST(MathMat4, PointVectorAndProjectiveMultiplication) {
  const Mat4 trs = Mat4::TRS({10, 0, 0}, Quat::Identity(), {2, 2, 2});
  // A direction ignores the translation, while the point below it picks up the extra 10 on x.
  EXPECT_TRUE(Near(trs.MultiplyVector(Vec3(1, 1, 1)), Vec3(2, 2, 2)));
  EXPECT_TRUE(Near(trs.MultiplyPoint3x4(Vec3(1, 1, 1)), Vec3(12, 2, 2)));
  Mat4 projective;
  projective.SetRow(3, {0, 0, 1, 0});  // w = z
  // The bottom row makes w = 2, and the full point transform divides by it: (2, 4, 2) / 2 = (1, 2,
  // 1). The 3x4 form skips that row and the division, and the Vec4 product returns w undivided.
  EXPECT_TRUE(Near(projective.MultiplyPoint(Vec3(2, 4, 2)), Vec3(1, 2, 1)));
  EXPECT_TRUE(Near(projective.MultiplyPoint3x4(Vec3(2, 4, 2)), Vec3(2, 4, 2)));
  EXPECT_TRUE(Near(projective * Vec4(2, 4, 2, 1), Vec4(2, 4, 2, 2)));
}

}  // namespace
}  // namespace engine::test

/*
 * Tests the float and integer vectors: which conversions compile, then arithmetic, normalisation,
 * interpolation, angles, projection, rounding and hashing. The static_asserts act at compile time,
 * so a broken conversion rule stops the build. Float results mostly go through Near with its
 * explicit tolerance, while integer vectors are compared with EXPECT_EQ. Zero and near-zero
 * vectors recur because they have no direction to divide out.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/math/Vec3Int.h"
#include "platform/engine/math/Vec4.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace engine::test {
namespace {

// Lossless widening is implicit; lossy narrowing is explicit only.
static_assert(std::is_convertible_v<Vec2, Vec3>);
// is_convertible looks at implicit conversion only, so an explicit constructor may still exist, as
// the conversion test further down uses.
static_assert(!std::is_convertible_v<Vec3, Vec2>);
static_assert(std::is_convertible_v<Vec3, Vec4>);
static_assert(!std::is_convertible_v<Vec4, Vec3>);
static_assert(std::is_convertible_v<Vec2Int, Vec2>);
static_assert(std::is_convertible_v<Vec3Int, Vec3>);
static_assert(!std::is_convertible_v<Vec3Int, Vec2Int>);
static_assert(!std::is_convertible_v<Vec2, Vec2Int>);

// An input with the unit vector, or zero, that both normalising methods must produce.
struct NormalizeCase {
  Vec3 input;
  Vec3 expected;
};

TEST(MathVec3, NormalizeTurnsNearZeroIntoZero) {
  // Brackets the cutoff: a length of 1e-5 still becomes zero, while 2e-5 is scaled up to a full
  // unit vector.
  const NormalizeCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},     {{1e-6f, 0, 0}, {0, 0, 0}},   {{0, 1e-5f, 0}, {0, 0, 0}},
      {{0, 0, 2e-5f}, {0, 0, 1}}, {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{-2, 0, 0}, {-1, 0, 0}},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(c.input.ToString());
    EXPECT_TRUE(Near(c.input.Normalized(), c.expected));
    // Normalize overwrites its object, so it works on a copy and must agree with Normalized.
    Vec3 inPlace = c.input;
    inPlace.Normalize();
    EXPECT_TRUE(Near(inPlace, c.expected));
  }
  EXPECT_TRUE(Near(Vec2(1e-6f, 0).Normalized(), Vec2::Zero()));
  EXPECT_TRUE(Near(Vec4(0, 0, 0, 1e-6f).Normalized(), Vec4::Zero()));
}

TEST(MathVec3, LerpClampsTAndLerpUnclampedExtrapolates) {
  const Vec3 a(1, 2, 3);
  const Vec3 b(3, 6, -1);
  EXPECT_TRUE(Near(Vec3::Lerp(a, b, -0.5f), a));
  EXPECT_TRUE(Near(Vec3::Lerp(a, b, 0.5f), Vec3(2, 4, 1)));
  EXPECT_TRUE(Near(Vec3::Lerp(a, b, 7), b));
  // Per component: 1 + 2 * 2 = 5, 2 + 4 * 2 = 10 and 3 - 4 * 2 = -5.
  EXPECT_TRUE(Near(Vec3::LerpUnclamped(a, b, 2), Vec3(5, 10, -5)));
  EXPECT_TRUE(Near(Vec2::Lerp(Vec2(0, 0), Vec2(2, 2), 3), Vec2(2, 2)));
  EXPECT_TRUE(Near(Vec4::Lerp(Vec4::Zero(), Vec4::One(), -1), Vec4::Zero()));
}

TEST(MathVec3, EqualityToleratesRoundingOnly) {
  // Vector == is approximate: differences of 1e-6 and 5e-6 count as equal, 1e-4 does not.
  // EXPECT_EQ on float vectors is therefore no bitwise check.
  EXPECT_EQ(Vec3(1, 2, 3), Vec3(1 + 1e-6f, 2, 3 - 1e-6f));
  EXPECT_NE(Vec3(1, 2, 3), Vec3(1 + 1e-4f, 2, 3));
  EXPECT_EQ(Vec2(5, 5), Vec2(5, 5 + 5e-6f));
  EXPECT_NE(Vec2(5, 5), Vec2(5, 5.001f));
}

TEST(MathVec3, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
  EXPECT_NEAR(Vec3::Angle(Vec3::Right(), Vec3::Up()), 90, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3(2, 0, 0), Vec3(-5, 0, 0)), 180, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3(1, 1, 0), Vec3(3, 3, 0)), 0, 1e-2f);
  // A zero vector has no direction; the answer is exactly 0 rather than NaN from a division by
  // zero length.
  EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Up()), 0);
  // The third argument is the axis that decides the sign: seen about up, forward to right is
  // positive and forward to left negative.
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90, 1e-4f);
  // In 2D no axis is needed; turning from right towards up is positive.
  EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90, 1e-4f);
  EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Down()), -90, 1e-4f);
}

TEST(MathVec3, MoveTowardsStepsByTheDeltaAndNeverOvershoots) {
  EXPECT_TRUE(Near(Vec3::MoveTowards(Vec3::Zero(), Vec3(10, 0, 0), 3), Vec3(3, 0, 0)));
  EXPECT_TRUE(Near(Vec3::MoveTowards(Vec3(9, 0, 0), Vec3(10, 0, 0), 3), Vec3(10, 0, 0)));
  // A negative step moves away from the target, here from 0 to -2 on z.
  EXPECT_TRUE(Near(Vec3::MoveTowards(Vec3::Zero(), Vec3(0, 0, 10), -2), Vec3(0, 0, -2)));
  // The distance is 5, so a step of 2.5 covers half of (3, 4).
  EXPECT_TRUE(Near(Vec2::MoveTowards(Vec2::Zero(), Vec2(3, 4), 2.5f), Vec2(1.5f, 2)));
}

TEST(MathVec3, ClampMagnitudeShortensOnlyLongVectors) {
  // Length 10 is cut to 5, which halves each component; the next vector has length 1 and must stay
  // as it is.
  EXPECT_TRUE(Near(Vec3::ClampMagnitude(Vec3(0, 6, 8), 5), Vec3(0, 3, 4)));
  EXPECT_TRUE(Near(Vec3::ClampMagnitude(Vec3(0, 0.6f, 0.8f), 5), Vec3(0, 0.6f, 0.8f)));
  EXPECT_TRUE(Near(Vec2::ClampMagnitude(Vec2(6, 8), 1), Vec2(0.6f, 0.8f)));
}

TEST(MathVec3, ProjectionsAndReflection) {
  // The length of the second vector must cancel out: the dot product 10 over the squared length
  // 25, times 5, gives 2.
  EXPECT_TRUE(Near(Vec3::Project(Vec3(1, 2, 3), Vec3(0, 5, 0)), Vec3(0, 2, 0)));
  EXPECT_TRUE(Near(Vec3::ProjectOnPlane(Vec3(1, 2, 3), Vec3::Up()), Vec3(1, 0, 3)));
  // Projecting onto a zero vector would divide by zero; the result is zero instead.
  EXPECT_TRUE(Near(Vec3::Project(Vec3(1, 2, 3), Vec3::Zero()), Vec3::Zero()));
  // The dot product with the normal is -1, so twice the normal is added: -1 + 2 = 1 on y.
  EXPECT_TRUE(Near(Vec3::Reflect(Vec3(1, -1, 0), Vec3::Up()), Vec3(1, 1, 0)));
  EXPECT_TRUE(Near(Vec2::Reflect(Vec2(1, -1), Vec2::Up()), Vec2(1, 1)));
}

TEST(MathVec3, ComponentWiseHelpers) {
  EXPECT_TRUE(Near(Vec3::Scale(Vec3(1, 2, 3), Vec3(2, -1, 0)), Vec3(2, -2, 0)));
  EXPECT_TRUE(Near(Vec3::Min(Vec3(1, 5, -3), Vec3(2, 4, -4)), Vec3(1, 4, -4)));
  EXPECT_TRUE(Near(Vec3::Max(Vec3(1, 5, -3), Vec3(2, 4, -4)), Vec3(2, 5, -3)));
  EXPECT_FLOAT_EQ(Vec3::Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5);
  EXPECT_FLOAT_EQ(Vec3::Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12);
}

TEST(MathVec3, ConversionsKeepOrDropComponents) {
  // Copy initialisation, so this relies on the implicit conversion; z is filled with 0.
  const Vec3 widened = Vec2(1, 2);
  EXPECT_TRUE(Near(widened, Vec3(1, 2, 0)));
  EXPECT_TRUE(Near(Vec2(Vec3(1, 2, 3)), Vec2(1, 2)));
  // The added w is 0, not 1.
  EXPECT_TRUE(Near(Vec4(Vec3(1, 2, 3)), Vec4(1, 2, 3, 0)));
  EXPECT_TRUE(Near(Vec3(Vec4(1, 2, 3, 4)), Vec3(1, 2, 3)));
  // Mixed arithmetic widens, so z survives.
  EXPECT_TRUE(Near(Vec3(0, 0, 5) + Vec2(1, 2), Vec3(1, 2, 5)));
}

TEST(MathVec2, ComponentWiseProductAndPerpendicular) {
  // * and / between Vec2 values work per component; * is not a dot product.
  EXPECT_TRUE(Near(Vec2(2, 3) * Vec2(4, -1), Vec2(8, -3)));
  EXPECT_TRUE(Near(Vec2(8, 3) / Vec2(4, -1), Vec2(2, -3)));
  // The perpendicular is the vector turned by 90 degrees from right towards up.
  EXPECT_TRUE(Near(Vec2::Perpendicular(Vec2::Right()), Vec2::Up()));
}

TEST(MathVecInt, FloatToIntConversionsRoundAsNamed) {
  EXPECT_EQ(Vec2Int::FloorToInt(Vec2(-0.5f, 1.5f)), Vec2Int(-1, 1));
  EXPECT_EQ(Vec2Int::CeilToInt(Vec2(-0.5f, 1.5f)), Vec2Int(0, 2));
  // Ties go to the even integer: 2.5 becomes 2 and -1.5 becomes -2.
  EXPECT_EQ(Vec2Int::RoundToInt(Vec2(2.5f, -1.5f)), Vec2Int(2, -2));
  EXPECT_EQ(Vec3Int::FloorToInt(Vec3(-0.1f, 0.9f, -2)), Vec3Int(-1, 0, -2));
  EXPECT_EQ(Vec3Int::RoundToInt(Vec3(0.4f, 0.6f, -3.5f)), Vec3Int(0, 1, -4));
}

TEST(MathVecInt, ArithmeticAndConversions) {
  // Integer division truncates towards zero: -3 / 2 is -1, where flooring would give -2.
  EXPECT_EQ(Vec2Int(-3, 3) / 2, Vec2Int(-1, 1));
  EXPECT_EQ(Vec2Int(1, 2) * 3 - Vec2Int(1, 1), Vec2Int(2, 5));
  EXPECT_EQ(Vec2Int(2, 3).SqrMagnitude(), 13);
  EXPECT_FLOAT_EQ(Vec2Int::Distance(Vec2Int(1, 1), Vec2Int(4, 5)), 5);
  EXPECT_EQ(Vec3Int(Vec2Int(1, 2)), Vec3Int(1, 2, 0));
  EXPECT_EQ(Vec2Int(Vec3Int(1, 2, 3)), Vec2Int(1, 2));
  const Vec3 asFloat = Vec3Int(1, -2, 3);
  EXPECT_TRUE(Near(asFloat, Vec3(1, -2, 3)));
  Vec3Int clamped(-5, 5, 1);
  // Changes the object in place, one component at a time: -5 rises to 0, 5 drops to 2, and 1 is
  // already in range.
  clamped.Clamp(Vec3Int(0, 0, 0), Vec3Int(2, 2, 2));
  EXPECT_EQ(clamped, Vec3Int(0, 2, 1));
}

// The set settles hash collisions with ==, so the counts check that hashing and equality agree.
TEST(MathVecInt, HashesKeepDistinctCellsApart) {
  std::unordered_set<Vec2Int> cells2;
  std::unordered_set<Vec3Int> cells3;
  for (int x = -5; x <= 5; ++x) {
    for (int y = -5; y <= 5; ++y) {
      cells2.insert(Vec2Int(x, y));
      // The repeated insert must be recognised as a duplicate, leaving 11 * 11 = 121 cells.
      cells2.insert(Vec2Int(x, y));
      cells3.insert(Vec3Int(x, y, x - y));
    }
  }
  EXPECT_EQ(cells2.size(), 121u);
  EXPECT_EQ(cells3.size(), 121u);
  EXPECT_EQ(cells2.count(Vec2Int(5, -5)), 1u);
  // x stops at 5, so this cell was not inserted and must not be found.
  EXPECT_EQ(cells2.count(Vec2Int(6, 0)), 0u);
}

}  // namespace
}  // namespace engine::test

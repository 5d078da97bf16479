/*
 * Checks an axis-aligned box held as a centre and half sizes, though it is constructed from full
 * sizes. The corners are centre minus and plus extents, so calls that grow the box have to shift
 * the centre as well. Faces belong to the box, both for points and for overlap with another box.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Bounds.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace engine::test {
namespace {

TEST(MathBounds, ConstructedFromCentreAndFullSize) {
  const Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_TRUE(Near(b.extents, Vec3(1, 2, 3)));
  EXPECT_TRUE(Near(b.Size(), Vec3(2, 4, 6)));
  EXPECT_TRUE(Near(b.Min(), Vec3(0, 0, 0)));
  EXPECT_TRUE(Near(b.Max(), Vec3(2, 4, 6)));
}

TEST(MathBounds, SetMinMaxRecentres) {
  Bounds b;
  // On x the centre is (-1 + 3) / 2 = 1 and the extent (3 - -1) / 2 = 2.
  b.SetMinMax({-1, 0, 2}, {3, 2, 4});
  EXPECT_TRUE(Near(b.center, Vec3(1, 1, 3)));
  EXPECT_TRUE(Near(b.extents, Vec3(2, 1, 1)));
}

TEST(MathBounds, ContainsIncludesTheFaces) {
  const Bounds b(Vec3::Zero(), {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_TRUE(b.Contains({0, -1, 0.5f}));
  EXPECT_FALSE(b.Contains({0, 0, 1.01f}));
  EXPECT_FALSE(b.Contains({-1.5f, 0, 0}));
}

TEST(MathBounds, EncapsulateGrowsOnlyAsNeeded) {
  Bounds b(Vec3::Zero(), {2, 2, 2});
  // A point already inside leaves the box unchanged.
  b.Encapsulate(Vec3(0.5f, 0, 0));
  EXPECT_TRUE(Near(b.Min(), Vec3(-1, -1, -1)));
  EXPECT_TRUE(Near(b.Max(), Vec3(1, 1, 1)));
  // Only the maximum x and the minimum y move; the other faces stay.
  b.Encapsulate(Vec3(3, -2, 0));
  EXPECT_TRUE(Near(b.Min(), Vec3(-1, -2, -1)));
  EXPECT_TRUE(Near(b.Max(), Vec3(3, 1, 1)));
  // This box spans z from 4 to 6, so just the maximum z grows.
  b.Encapsulate(Bounds({0, 0, 5}, {1, 1, 2}));
  EXPECT_TRUE(Near(b.Max(), Vec3(3, 1, 6)));
  // The amount is added to the full size, so each face moves out by half of it, here 1.
  b.Expand(2);
  EXPECT_TRUE(Near(b.Min(), Vec3(-2, -3, -2)));
}

TEST(MathBounds, IntersectsCountsTouchingBoxes) {
  const Bounds b(Vec3::Zero(), {2, 2, 2});
  // This box and the next both begin at x = 1, exactly on the face: 1.5 - 0.5 and 2 - 1.
  EXPECT_TRUE(b.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));
}

TEST(MathBounds, ClosestPointAndDistance) {
  const Bounds b(Vec3::Zero(), {2, 2, 2});
  EXPECT_TRUE(Near(b.ClosestPoint({0.5f, 0, 0}), Vec3(0.5f, 0, 0)));
  // Each axis is clamped on its own to the range -1 to 1.
  EXPECT_TRUE(Near(b.ClosestPoint({3, -5, 0.5f}), Vec3(1, -1, 0.5f)));
  // The nearest point is (1, 0, 0), and (3 - 1) squared is 4.
  EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4);
}

}  // namespace
}  // namespace engine::test

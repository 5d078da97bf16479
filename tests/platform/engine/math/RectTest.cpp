/*
 * Tests the rectangle, which is built from position and size while its edges are derived. Covers
 * edge setters, point containment, overlap and negative sizes, which count as empty unless the
 * caller asks for them to be flipped.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Rect.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace engine::test {
namespace {

TEST(MathRect, EdgesCentreAndMinMaxConstruction) {
  const Rect r(1, 2, 4, 6);
  EXPECT_EQ(r.XMin(), 1);
  // The constructor takes x, y, width and height, so the right edge is 1 + 4 = 5.
  EXPECT_EQ(r.XMax(), 5);
  EXPECT_EQ(r.YMin(), 2);
  EXPECT_EQ(r.YMax(), 8);
  EXPECT_TRUE(Near(r.Center(), Vec2(3, 5)));
  EXPECT_TRUE(Near(r.Size(), Vec2(4, 6)));
  EXPECT_TRUE(Near(r.Position(), Vec2(1, 2)));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
}

TEST(MathRect, MovingAnEdgeKeepsTheOppositeOne) {
  Rect r(1, 2, 4, 6);
  // The right edge stays at 5, so the width grows from 4 to 5. SetCenter later keeps the size and
  // moves the position to -5/2, -8/2.
  r.SetXMin(0);
  EXPECT_EQ(r, Rect(0, 2, 5, 6));
  r.SetYMax(10);
  EXPECT_EQ(r, Rect(0, 2, 5, 8));
  r.SetCenter({0, 0});
  EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));
}

TEST(MathRect, ContainsIncludesTheMinimumEdgesOnly) {
  const Rect r(0, 0, 2, 1);
  struct Case {
    Vec2 point;
    bool inside;
  };
  // With maximum edges excluded, a point on the border between two adjacent rectangles belongs to
  // just one of them.
  const Case cases[] = {{{0, 0}, true},  {{1, 0.5f}, true},       {{2, 0.5f}, false},
                        {{1, 1}, false}, {{-0.01f, 0.5f}, false}, {{1.99f, 0.99f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.ToString());
    EXPECT_EQ(r.Contains(c.point), c.inside);
  }
}

TEST(MathRect, NegativeSizeIsEmptyUnlessFlipped) {
  // Runs from 2 back to 0 on both axes.
  const Rect inverted(2, 2, -2, -2);
  EXPECT_FALSE(inverted.Contains({1, 1}));
  EXPECT_TRUE(inverted.Contains({1, 1}, true));
  EXPECT_EQ(inverted.Flipped(), Rect(0, 0, 2, 2));
  EXPECT_FALSE(inverted.Overlaps(Rect(0, 0, 2, 2)));
  EXPECT_TRUE(inverted.Overlaps(Rect(0, 0, 2, 2), true));
}

TEST(MathRect, OverlapsNeedsSharedArea) {
  const Rect r(0, 0, 2, 2);
  EXPECT_TRUE(r.Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_TRUE(r.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));
  EXPECT_FALSE(r.Overlaps(Rect(2, 0, 1, 1)));  // touching edges only
  EXPECT_FALSE(r.Overlaps(Rect(0, -3, 1, 1)));
}

}  // namespace
}  // namespace engine::test

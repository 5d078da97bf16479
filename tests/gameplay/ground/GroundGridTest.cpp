// GroundGrid: bounds-checked cells whose per-colour tallies always equal a walk of the grid.
#include <gtest/gtest.h>

#include <array>

#include "gameplay/ground/GroundGrid.h"
#include "platform/engine/math/Random.h"

namespace gameplay {
namespace {

std::array<int, 5> Walk(const GroundGrid& grid) {
  std::array<int, 5> counts{};
  for (int x = 0; x < grid.X(); ++x) {
    for (int y = 0; y < grid.Y(); ++y) {
      if (grid.Color(x, y) >= 0) ++counts[static_cast<std::size_t>(grid.Color(x, y))];
    }
  }
  return counts;
}

TEST(GroundGrid, TenThousandSeededHitsResetsAndLocksKeepTheTalliesEqualToAWalk) {
  GroundGrid grid;
  grid.Resize(20, 30);
  engine::Random random(19);
  for (int k = 0; k < 10000; ++k) {
    // Some draws fall outside the grid or the colours, to show they change nothing.
    const int x = random.Range(-2, 22);
    const int y = random.Range(-2, 32);
    switch (random.Range(0, 4)) {
      case 0:
        grid.SetAvailable(x, y, random.Range(0, 2) == 0);
        break;
      case 1:
        grid.SetColor(x, y, GroundGrid::kNoColor);
        break;
      default:
        if (grid.Available(x, y)) grid.SetColor(x, y, random.Range(-2, 7));
        break;
    }
    if (k % 500 == 0) ASSERT_EQ(grid.CellsPerColor(), Walk(grid)) << "after " << k;
  }
  EXPECT_EQ(grid.CellsPerColor(), Walk(grid));
  grid.Clear();
  EXPECT_EQ(grid.CellsPerColor(), (std::array<int, 5>{}));
}

TEST(GroundGrid, AccessOutsideTheGridIsRefused) {
  GroundGrid grid;
  EXPECT_FALSE(grid.IsBuilt());
  EXPECT_FALSE(grid.SetColor(0, 0, 1));
  grid.Resize(3, 2);
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{-1, 0}, Case{0, -1}, Case{3, 0}, Case{0, 2}, Case{1 << 30, 1 << 30}}) {
    EXPECT_FALSE(grid.SetColor(c.x, c.y, 1));
    EXPECT_FALSE(grid.SetAvailable(c.x, c.y, false));
    EXPECT_EQ(grid.Color(c.x, c.y), GroundGrid::kNoColor);
    EXPECT_FALSE(grid.Available(c.x, c.y));
  }
  EXPECT_FALSE(grid.SetColor(1, 1, 5));
  EXPECT_FALSE(grid.SetColor(1, 1, -2));
  EXPECT_TRUE(grid.SetColor(2, 1, 4));
  EXPECT_EQ(grid.CellsOf(4), 1);
  EXPECT_EQ(grid.CellsOf(5), 0);
  EXPECT_EQ(grid.CellsOf(-1), 0);
  grid.Resize(0, 5);
  EXPECT_FALSE(grid.IsBuilt());
  EXPECT_EQ(grid.X(), 0);
}

}  // namespace
}  // namespace gameplay

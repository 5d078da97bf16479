/*
 * Checks a map that can be searched from either side, where a pair is added and removed as a
 * whole. Add returns an error text on a clash and nothing on success; for a missing entry the
 * TryGet calls return false and the Get calls throw.
 */
#include "relay/protocol/BiDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(BiDictionary, KeepsBothSidesInStep) {
  relay::BiDictionary<int, int> map;
  EXPECT_EQ(map.Add(5, 1), std::nullopt);
  EXPECT_EQ(map.Add(7, 2), std::nullopt);
  int value = 0;
  ASSERT_TRUE(map.TryGetByFirst(7, value));
  EXPECT_EQ(value, 2);
  ASSERT_TRUE(map.TryGetBySecond(1, value));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(map.GetByFirst(5), 1);
  EXPECT_EQ(map.GetBySecond(2), 7);

  EXPECT_TRUE(map.Remove(5));
  EXPECT_FALSE(map.TryGetByFirst(5, value));
  EXPECT_FALSE(map.TryGetBySecond(1, value));
  EXPECT_FALSE(map.Remove(5));
  EXPECT_EQ(map.GetAllKeys(), std::vector<int>{7});
  EXPECT_THROW(map.GetByFirst(5), std::out_of_range);
  EXPECT_THROW(map.GetBySecond(1), std::out_of_range);
}

TEST(BiDictionary, DuplicateOnEitherSideChangesNothing) {
  struct Case {
    int first;
    int second;
  };
  // Against the stored (5, 1), these repeat the first side, the second side and both. Searching
  // for 9 on each side then shows that no half of a refused pair stayed behind.
  for (const Case c : {Case{5, 9}, Case{9, 1}, Case{5, 1}}) {
    relay::BiDictionary<int, int> map;
    ASSERT_EQ(map.Add(5, 1), std::nullopt);
    EXPECT_EQ(map.Add(c.first, c.second), std::string("Duplicate first or second"));
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(map.GetByFirst(5), 1);
    int value = 0;
    EXPECT_EQ(map.TryGetBySecond(9, value), false);
    EXPECT_EQ(map.TryGetByFirst(9, value), false);
  }
}

}  // namespace

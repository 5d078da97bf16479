// Random picks, the seeded shuffle, the fixed-size stack, flags and the text helpers.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/Error.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/misc/FixedSizeStack.h"
#include "utility/misc/FlagsHelper.h"
#include "utility/misc/FlagsHelperExtensions.h"
#include "utility/misc/FloatExtension.h"
#include "utility/misc/RandomUtility.h"
#include "utility/misc/Utility.h"

namespace utilitytest {
namespace {

using utility::RandomUtility;

using Randoms = testsupport::HeadlessEngineTest;

// Exercises small helpers that don't depend on one another: weighted and seeded random picks, a
// stack that forgets its oldest entry, bit flags on an enum, and text and number conversion. The
// random tests need the headless engine because the picks draw on its generator, while the stack,
// flag and text tests run without it. Random results are checked by share, by content or by
// repeating a seed, not by one expected draw.
TEST_F(Randoms, WeightedIndexesFollowTheWeights) {
  // An index of weight 0 must never come up, so the only possible answer is 1.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtility::RandomIndexByWeight({0, 5, 0}), 1);
  // With no weight to draw from, whether the list is empty or all zeros, the answer is -1.
  EXPECT_EQ(RandomUtility::RandomIndexByWeight({}), -1);
  EXPECT_EQ(RandomUtility::RandomIndexByWeight({0, 0}), -1);
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i) ++seen[RandomUtility::RandomIndexByWeight({1, 3})];
  // Index 1 holds 3 of 4 parts, so about 3000 of 4000 draws. The margin of 0.04 is nearly six
  // standard deviations, which makes a chance failure very unlikely.
  EXPECT_NEAR(seen[1] / 4000.0, 0.75, 0.04);
}

TEST_F(Randoms, WeightsAddUpPastIntRange) {
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[RandomUtility::RandomIndexByWeight({INT_MAX, 0, INT_MAX})];
  EXPECT_EQ(seen[-1] + seen[1], 0);
  EXPECT_NEAR(seen[0] / 2000.0, 0.5, 0.05);
  std::vector<std::pair<char, int>> pairs = {{'a', INT_MAX}, {'b', INT_MAX}, {'c', 1}};
  std::vector<char> picked = RandomUtility::RandomItemByWeight(pairs, 3);
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, (std::vector<char>{'a', 'b', 'c'}));
}

TEST_F(Randoms, WeightedItemsArePickedOnceEach) {
  std::vector<std::pair<std::string, int>> pairs = {{"a", 1}, {"b", 5}, {"c", 2}};
  std::vector<std::string> picked = RandomUtility::RandomItemByWeight(pairs, 3);
  // The order of the picks is random, so they are sorted before comparing.
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, (std::vector<std::string>{"a", "b", "c"}));
  // Picking sets an item's weight to 0 in the caller's own list. That is what prevents repeats,
  // and why a second call on the same list returns nothing.
  for (const auto& p : pairs) EXPECT_EQ(p.second, 0);
  EXPECT_TRUE(RandomUtility::RandomItemByWeight(pairs, 2).empty());
}

TEST_F(Randoms, TheSeededShuffleIsFixedAndNeedsALongEnoughSeed) {
  std::vector<std::string> list = {"A", "B", "C"};
  // A seed as long as the list is enough: three characters for three items pass, two for three
  // throw.
  RandomUtility::ShuffleWithSeed(list, "abc");
  EXPECT_EQ(list, (std::vector<std::string>{"A", "C", "B"}));
  std::vector<std::string> again = {"A", "B", "C"};
  try {
    RandomUtility::ShuffleWithSeed(again, "ab");
    FAIL() << "expected a throw";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Seed length must more then source length");
  }
  // One code point outside the BMP is two UTF-16 units, enough for a list of two.
  std::vector<int> two = {1, 2};
  EXPECT_NO_THROW(RandomUtility::ShuffleWithSeed(two, "\xF0\x9F\x98\x80"));
}

TEST_F(Randoms, ShufflesAndStringsComeFromTheSeededEngineGenerator) {
  auto run = [this] {
    // Both runs reset the engine's generator to the same seed, so equal results show that the
    // shuffle and the string draw on nothing else.
    E().GetRandom().Seed(42);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    RandomUtility::Shuffle(list);
    return std::make_pair(list, RandomUtility::GetRandomString(40));
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.second.size(), 40u);
  EXPECT_EQ(first.second.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(RandomUtility::Random("ab", 6).find_first_not_of("ab"), std::string::npos);
  // The character takes three bytes in UTF-8, so this fails if picks are made by byte and not by
  // character.
  EXPECT_EQ(RandomUtility::Random("創", 2), "創創");
}

TEST(FixedStack, ForgetsTheOldestAndFailsWhenEmpty) {
  utility::FixedSizeStack<int> stack(2);
  for (int v : {1, 2, 3}) stack.Push(v);
  // The third push drops the 1 because only two fit, and iteration goes from newest to oldest.
  EXPECT_EQ(std::vector<int>(stack.begin(), stack.end()), (std::vector<int>{3, 2}));
  EXPECT_TRUE(stack.IsTop(3));
  EXPECT_FALSE(stack.Contains(1));
  EXPECT_EQ(stack.Pop(), 3);
  EXPECT_EQ(stack.Pop(), 2);
  try {
    stack.Pop();
    FAIL() << "expected a throw";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "The Stack is empty");
  }
  EXPECT_THROW(stack.Peek(), engine::Error);
  // Pop and Peek throw on an empty stack, but IsTop just answers false.
  EXPECT_FALSE(stack.IsTop(3));
  EXPECT_THROW(utility::FixedSizeStack<int>(0), engine::Error);
}

// All is -1, which has every bit set, so it contains any flag.
enum class DyeLayer { Player = 1, DyeObject = 2, All = -1 };

TEST(Flags, TestSetAndClearBits) {
  using Helper = utility::FlagsHelper<DyeLayer>;
  using Ext = utility::FlagsHelperExtensions;
  EXPECT_TRUE(Helper::IsSet(DyeLayer::All, DyeLayer::Player));
  DyeLayer flags = DyeLayer::Player;
  // Clearing a bit that isn't set must change nothing; toggling it would turn it on.
  Helper::Unset(flags, DyeLayer::DyeObject);
  EXPECT_EQ(flags, DyeLayer::Player);
  Helper::SetValue(flags, DyeLayer::DyeObject, true);
  EXPECT_EQ(static_cast<int>(flags), 3);
  Helper::SetValue(flags, DyeLayer::Player, false);
  EXPECT_EQ(flags, DyeLayer::DyeObject);
  EXPECT_FALSE(Ext::IsSet(DyeLayer::Player, flags));
  EXPECT_EQ(Ext::Set(flags, DyeLayer::Player), static_cast<DyeLayer>(3));
  // Clearing bit 1 from -1 leaves every other bit set, which is -2.
  EXPECT_EQ(Ext::Unset(DyeLayer::All, DyeLayer::Player), static_cast<DyeLayer>(-2));
}

TEST(Text, Base64AndUtf8) {
  EXPECT_EQ(utility::Utility::Base64Encode("創建新池"), "5Ym15bu65paw5rGg");
  EXPECT_EQ(utility::Utility::Base64Decode("5Ym15bu65paw5rGg"), "創建新池");
  // Lengths 0 to 4 cover every remainder of a division by three, and so each amount of padding.
  for (const char* text : {"", "a", "ab", "abc", "abcd"}) {
    EXPECT_EQ(utility::Utility::Base64Decode(utility::Utility::Base64Encode(text)), text);
  }
  EXPECT_EQ(utility::Utility::Base64Encode("ab"), "YWI=");
  // Three characters are not a whole group of four, and in the next line the padding sits inside
  // the group.
  EXPECT_THROW(utility::Utility::Base64Decode("abc"), engine::Error);
  EXPECT_THROW(utility::Utility::Base64Decode("a=bc"), engine::Error);
  EXPECT_EQ(utility::Utility::BytesToString({0xE5, 0x89, 0xB5}), "創");
  // A character cut short gives an empty text, not a partial one.
  EXPECT_EQ(utility::Utility::BytesToString({0xE5, 0x89}), "");
  EXPECT_EQ(utility::Utility::BytesToString({0xC0, 0x80}), "");        // overlong
  EXPECT_EQ(utility::Utility::BytesToString({0xED, 0xA0, 0x80}), "");  // a surrogate
  EXPECT_EQ(utility::Utility::StringToBytes("ok"), (std::vector<std::uint8_t>{'o', 'k'}));
  EXPECT_EQ(utility::FloatExtension::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
  // Input outside the source range is carried on, not clamped: 20 is twice the range 0 to 10, so
  // it gives 2.
  EXPECT_EQ(utility::FloatExtension::Remap(20.0f, 0.0f, 10.0f, 0.0f, 1.0f), 2.0f);
}

}  // namespace
}  // namespace utilitytest

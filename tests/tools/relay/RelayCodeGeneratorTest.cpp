/*
 * Checks the two code sources of RelayCodeGenerator, each a callable that yields one code per
 * call: a fixed sequence that must not repeat itself, and a random source held to its length and
 * alphabet.
 */
#include "tools/relay/RelayCodeGenerator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RelayCodeGenerator, SequenceForTests) {
  auto next = tools::RelayCodeGenerator::Sequence();
  EXPECT_EQ(next(), "AB12");
  EXPECT_EQ(next(), "CD34");
  EXPECT_EQ(next(), "EF56");
  std::set<std::string> seen = {"AB12", "CD34", "EF56"};
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(seen.insert(next()).second);
}

TEST(RelayCodeGenerator, RandomCodesUseTheUnambiguousAlphabet) {
  auto next = tools::RelayCodeGenerator::Random();
  for (int i = 0; i < 200; ++i) {
    const std::string code = next();
    ASSERT_EQ(code.size(), 5u);
    for (const char c : code) {
      EXPECT_TRUE((c >= 'A' && c <= 'Z' && c != 'I' && c != 'O') || (c >= '2' && c <= '9')) << code;
    }
  }
}

}  // namespace

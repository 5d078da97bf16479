/*
 * Checks how messages are built from numbered placeholders and how numbers turn into text. Format
 * is run over a table of patterns and its results are compared with literal strings; placeholders
 * it cannot fill stay in the output as written. FormatNumber is checked the other way round, by
 * parsing its text back to the same value.
 */
#include "platform/engine/core/LogFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace engine {
namespace {

struct Named {
  std::string ToString() const { return "named"; }
};

TEST(LogFormat, FillsPlaceholdersAsWritten) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  const std::string text = "文字";
  // Doubled braces stand for one brace, so {{{0}}} with 5 gives {5}. An index with no argument, a
  // format suffix or a stray brace is copied through unchanged.
  const Case cases[] = {
      {Format("{0} … {1}", "a", 2), "a … 2"},
      {Format("{1}{0}{1}", "x", "y"), "yxy"},
      {Format("{0}", text), "文字"},
      {Format("{0}/{1}", 0.5f, 0.1), "0.5/0.1"},
      {Format("{0} {1} {2}", 3.0f, -0.0, 1e21), "3 -0 1e+21"},
      {Format("{0} {1}", true, false), "True False"},
      {Format("{0}{1}{2}", 'c', -7LL, 42u), "c-742"},
      {Format("{0}", Named{}), "named"},
      {Format("{0} {1}", std::numeric_limits<double>::quiet_NaN(),
              -std::numeric_limits<float>::infinity()),
       "NaN -Infinity"},
      {Format("{0} {1} {2}", "a"), "a {1} {2}"},
      {Format("{{0}} {{{0}}}", 5), "{0} {5}"},
      {Format("}} {{ { } {x} {0 } {-1} {", 1), "} { { } {x} {0 } {-1} {"},
      {Format("{0:F2} {00}", 1), "{0:F2} 1"},
      {Format("{99999999999999999999999}", 1), "{99999999999999999999999}"},
      {Format("none"), "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// from_chars leaves the value untouched on failure, so unreadable text comes back as 0, which is
// none of the tested numbers.
template <class T>
T ReadBack(const std::string& text) {
  T value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(LogFormat, FloatsReadBackExactly) {
  const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-45f, 3.4028235e38f};
  for (float f : floats) EXPECT_EQ(ReadBack<float>(FormatNumber(f)), f) << FormatNumber(f);
  const double doubles[] = {0.1, 1.0 / 3.0, 5e-324, 123456789.125};
  for (double d : doubles) EXPECT_EQ(ReadBack<double>(FormatNumber(d)), d) << FormatNumber(d);
  EXPECT_EQ(FormatNumber(0.1f), "0.1");  // the float's own shortest text, not the double's
}

}  // namespace
}  // namespace engine

// Short number texts and scaled price texts.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/HeadlessEngine.h"
#include "utility/misc/PriceHelper.h"
#include "utility/misc/SmartBigNumberString.h"

namespace utilitytest {
namespace {

using utility::PriceHelper;
using utility::SmartBigNumberString;

TEST(SmartBigNumber, CutsDigitsAndPicksTheUnit) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {999, "999"},     {1000, "1K"},     {12345, "12.3K"}, {123456, "123K"},   {1234567, "1.23M"},
      {999999, "999K"}, {100000, "100K"}, {1e6, "1M"},      {0.4, "0"},         {0.5, "0"},
      {0.6, "1"},       {1.5, "1.5"},     {0, "0"},         {1e9, "1B"},        {2.5e12, "2.5T"},
      {1e15, "1aa"},    {1e90, "1zz"},    {1e93, "1AA"},    {-12345, "-12.3K"}, {1e168, "1ZZ"},
      // Past the last unit the count before it keeps the magnitude.
      {9.995e170, "999ZZ"}, {1e171, "1000ZZ"}, {2e171, "2000ZZ"}, {1.23456e172, "12345ZZ"},
      {9.99e182, "999000000000000ZZ"}, {1e183, "1e+15ZZ"}, {1e200, "1e+32ZZ"}, {-2.5e200, "-2.5e+32ZZ"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+140ZZ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(c.value), c.text) << c.value;
  }
}

class SmartBigNumberLogs : public testsupport::HeadlessEngineTest {};

TEST_F(SmartBigNumberLogs, NotANumberGivesZeroAndAWarning) {
  EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(std::nan("")), "0");
  EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 2u);
}

// The magnitude a text stands for: its number times 1000 to the power of its unit's index.
double Decode(const std::string& text) {
  auto letter = [&text](std::size_t fromEnd) {
    return text.size() > fromEnd && std::isalpha(static_cast<unsigned char>(text[text.size() - 1 - fromEnd]));
  };
  const std::size_t unitLength = letter(0) ? (letter(1) ? 2 : 1) : 0;
  const std::string unit = text.substr(text.size() - unitLength);
  int index = -1;
  for (int n = 0; n <= SmartBigNumberString::kMaxUnit; ++n) {
    if (SmartBigNumberString::Unit(n) == unit) index = n;
  }
  EXPECT_GE(index, 0) << text;
  const long double number = std::strtold(text.substr(0, text.size() - unitLength).c_str(), nullptr);
  return static_cast<double>(number * std::pow(1000.0L, static_cast<long double>(index)));
}

TEST(SmartBigNumber, EveryTextDecodesToItsValueCutByUnderOnePercent) {
  // Around every power of 1000 up to far past the last unit: the power itself, a hair below it (where a
  // quotient can round up to the next unit) and mantissas that the cut shortens.
  std::vector<double> values;
  for (int n = 0; n <= 102; ++n) {
    const double power = std::pow(10.0, 3.0 * n);
    for (double m : {1.0, 1.5, 9.999, 12.3456, 99.99, 100.9, 123.456, 999.999}) values.push_back(m * power);
    values.push_back(std::nextafter(power, 0.0));
  }
  for (double value : values) {
    if (!(value >= 1.0) || !std::isfinite(value)) continue;
    const std::string text = SmartBigNumberString::GetSmartBigNumberString(value);
    const double decoded = Decode(text);
    // Digits are cut, never rounded up: the text never says more, and at most 1 % less.
    EXPECT_LE(decoded, value * (1.0 + 1e-12)) << value << " -> " << text;
    EXPECT_GT(decoded * 1.01, value * (1.0 - 1e-12)) << value << " -> " << text;
  }
}

TEST(PriceText, ScalesTheNumberAndKeepsTheRest) {
  struct Case {
    const char* price;
    float times;
    const char* text;
  };
  const Case cases[] = {
      {"NT$30", 1.0f, "NT$30"},           {"NT$29", 1.0f, "NT$30"}, {"5€", 2.0f, "10€"},    {"$0.99", 2.0f, "$2.00"},
      {"1,234.99 €", 2.0f, "2,470.00 €"}, {"$0.05", 0.5f, "$0.02"}, {"Free", 2.0f, "Free"}, {"", 3.0f, ""},
      {"US$ 1 000", 1.5f, "US$ 1 500"},   {"$0.25", 0.5f, "$0.12"},
      // Only a decimal separator gets a zero before it; a thousands separator with no digit left goes.
      {"$1,200", 0.5f, "$600"},           {"$1,000", 0.1f, "$100"}, {"$1,000.00", 0.0001f, "$0.10"},
      {"12,99 €", 0.5f, "6,50 €"},        {"1.234.567 ₫", 0.001f, "1.235 ₫"},
      {"1\u00a0000 ₽", 0.5f, "500 ₽"},  {"1\u00a0000 ₽", 2.0f, "2\u00a0000 ₽"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText(c.price, c.times), c.text) << c.price << " x " << c.times;
  }
}

}  // namespace
}  // namespace utilitytest

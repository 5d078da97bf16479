// Short number texts and scaled price texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/HeadlessEngine.h"
#include "utility/misc/PriceHelper.h"
#include "utility/misc/SmartBigNumberString.h"

namespace utilitytest {
namespace {

using utility::PriceHelper;
using utility::SmartBigNumberString;

// Checks two kinds of display text: big numbers shortened to three digits and a unit, and price
// strings whose number is scaled while the currency text around it stays. Both are table tests;
// only the inputs that log a warning need the headless engine to capture it.
TEST(SmartBigNumber, CutsDigitsAndPicksTheUnit) {
  struct Case {
    double value;
    const char* text;
  };
  // Extra digits are cut, not rounded, so 999999 stays 999K. Units go up every factor of 1000: K,
  // M, B, T, then aa to zz from 1e15 to 1e90 and AA to ZZ from 1e93 to 1e168.
  const Case cases[] = {
      {999, "999"},     {1000, "1K"},     {12345, "12.3K"}, {123456, "123K"},   {1234567, "1.23M"},
      {999999, "999K"}, {100000, "100K"}, {1e6, "1M"},      {0.4, "0"},         {0.5, "0"},
      {0.6, "1"},       {1.5, "1.5"},     {0, "0"},         {1e9, "1B"},        {2.5e12, "2.5T"},
      {1e15, "1aa"},    {1e90, "1zz"},    {1e93, "1AA"},    {-12345, "-12.3K"}, {1e168, "1ZZ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(c.value), c.text) << c.value;
  }
}

class SmartBigNumberLogs : public testsupport::HeadlessEngineTest {};

TEST_F(SmartBigNumberLogs, NotANumberGivesZeroAndAWarning) {
  EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(std::nan("")), "0");
  EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(std::numeric_limits<double>::infinity()), "0");
  // NaN and infinity each log one warning.
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 2u);
  const std::string beyond = SmartBigNumberString::GetSmartBigNumberString(1e200);  // past the last unit
  EXPECT_EQ(beyond.substr(beyond.size() - 2), "ZZ");
}

TEST(PriceText, ScalesTheNumberAndKeepsTheRest) {
  struct Case {
    const char* price;
    float times;
    const char* text;
  };
  // Separators and decimal places survive scaling. The rows fit a final 9 being raised one step
  // first: 0.99 becomes 1.00, then 2.00. Ties go to the even digit, so 0.125 gives 0.12.
  const Case cases[] = {
      {"NT$30", 1.0f, "NT$30"},           {"NT$29", 1.0f, "NT$30"}, {"5€", 2.0f, "10€"},    {"$0.99", 2.0f, "$2.00"},
      {"1,234.99 €", 2.0f, "2,470.00 €"}, {"$0.05", 0.5f, "$0.02"}, {"Free", 2.0f, "Free"}, {"", 3.0f, ""},
      {"US$ 1 000", 1.5f, "US$ 1 500"},   {"$0.25", 0.5f, "$0.12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText(c.price, c.times), c.text) << c.price << " x " << c.times;
  }
}

}  // namespace
}  // namespace utilitytest

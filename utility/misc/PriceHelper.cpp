/*
 * Multiplies the number inside a price text and puts the result back into the same layout. The
 * digits are read as one integer without regard to the decimal point, so no currency format has to
 * be known. Text that has no digits or is too large comes back unchanged.
 */
#include "utility/misc/PriceHelper.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace utility {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double RoundHalfEven(double v) {
  const double low = std::floor(v);
  const double diff = v - low;
  if (diff < 0.5) return low;
  if (diff > 0.5) return low + 1.0;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

// Digits that an int64 holds with room to spare.
constexpr int kMaxDigits = 18;

}  // namespace

std::string PriceHelper::GetTimesStringResultByPriceText(std::string_view originalPrice, float times) {
  const std::size_t first = originalPrice.find_first_of("0123456789");
  if (first == std::string_view::npos) return std::string(originalPrice);
  const std::size_t last = originalPrice.find_last_of("0123456789");
  const std::string_view prefix = originalPrice.substr(0, first);
  const std::string_view core = originalPrice.substr(first, last - first + 1);
  const std::string_view suffix = originalPrice.substr(last + 1);

  // Digits from the right make N; every other byte is remembered with its place from the right end.
  std::int64_t number = 0;
  std::int64_t scale = 1;
  int digits = 0;
  std::vector<std::pair<char, std::size_t>> kept;
  for (std::size_t i = 0; i < core.size(); ++i) {
    // Counts kept characters as well as digits: in "1,234.50" the point has 2 and the comma 6.
    const std::size_t fromRight = i;
    const char c = core[core.size() - 1 - i];
    if (!IsDigit(c)) {
      kept.emplace_back(c, fromRight);
      continue;
    }
    if (++digits > kMaxDigits) return std::string(originalPrice);
    number += (c - '0') * scale;
    scale *= 10;
  }
  // A final 9 is rounded up before multiplying: "9.99" times 2 becomes 1000 times 2, shown as
  // "20.00".
  if (number % 10 == 9) number += 1;
  const double product = RoundHalfEven(static_cast<double>(number) * static_cast<double>(times));
  // Written as a negated test so that NaN is turned away too, before the cast to int64.
  if (!(std::fabs(product) < 9.0e18)) return std::string(originalPrice);
  const bool negative = product < 0.0;
  std::string text = std::to_string(static_cast<std::int64_t>(std::fabs(product)));
  // Runs from right to left, so each place already counts the characters put back before it. Short
  // results are padded: "0.50" times 0.1 gives "5", then "005", then "0.05". Longer results gain
  // no new separators.
  for (const auto& [c, fromRight] : kept) {
    while (text.size() <= fromRight) text.insert(text.begin(), '0');
    text.insert(text.size() - fromRight, 1, c);
  }
  // Added last, so the sign does not count as a digit in the padding.
  if (negative) text.insert(text.begin(), '-');
  return std::string(prefix) + text + std::string(suffix);
}

}  // namespace utility

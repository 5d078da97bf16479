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

using Kept = std::vector<std::pair<char, std::size_t>>;

// How many of the kept bytes (rightmost first) form the decimal separator, 0 when there is none. The
// rightmost separator is decimal unless three digits follow it and no other separator left of it
// differs from it: "0.05", "12,99" and "1,234.567" have one; "1,200", "1 000" and "1.234.567" do not.
std::size_t DecimalSeparatorLength(const Kept& kept) {
  if (kept.empty()) return 0;
  std::size_t length = 1;  // bytes of one separator sit side by side (a no-break space is two)
  while (length < kept.size() && kept[length].second == kept[length - 1].second + 1) ++length;
  if (kept.front().second != 3) return length;
  const std::string rightmost = [&] {
    std::string s;
    for (std::size_t k = 0; k < length; ++k) s.insert(s.begin(), kept[k].first);
    return s;
  }();
  std::string other;
  for (std::size_t k = length; k < kept.size(); ++k) {
    other.insert(other.begin(), kept[k].first);
    const bool runEnds = k + 1 == kept.size() || kept[k + 1].second != kept[k].second + 1;
    if (runEnds) {
      if (other != rightmost) return length;
      other.clear();
    }
  }
  return 0;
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
  Kept kept;
  for (std::size_t i = 0; i < core.size(); ++i) {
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
  if (number % 10 == 9) number += 1;
  const double product = RoundHalfEven(static_cast<double>(number) * static_cast<double>(times));
  if (!(std::fabs(product) < 9.0e18)) return std::string(originalPrice);
  const bool negative = product < 0.0;
  std::string text = std::to_string(static_cast<std::int64_t>(std::fabs(product)));
  const std::size_t decimalEnd = DecimalSeparatorLength(kept);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const auto& [c, fromRight] = kept[k];
    if (k < decimalEnd) {
      // A number below 1 keeps a zero before its decimal separator ("$0.05" x 0.5 is "$0.02").
      while (text.size() <= fromRight) text.insert(text.begin(), '0');
    } else if (text.size() <= fromRight) {
      continue;  // a thousands separator with no digit left of it goes ("$1,200" x 0.5 is "$600")
    }
    text.insert(text.size() - fromRight, 1, c);
  }
  if (negative) text.insert(text.begin(), '-');
  return std::string(prefix) + text + std::string(suffix);
}

}  // namespace utility

#include "utility/misc/SmartBigNumberString.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/core/Log.h"

namespace utility {
namespace {

// Doubled small letters fill indexes 5 to 30 and doubled capitals 31 to 56, so the array size and
// kMaxUnit depend on each other.
std::array<std::string, SmartBigNumberString::kMaxUnit + 1> MakeUnits() {
  std::array<std::string, SmartBigNumberString::kMaxUnit + 1> units{"", "K", "M", "B", "T"};
  for (int i = 0; i < 26; ++i) {
    units[static_cast<std::size_t>(5 + i)] = std::string(2, static_cast<char>('a' + i));
    units[static_cast<std::size_t>(31 + i)] = std::string(2, static_cast<char>('A' + i));
  }
  return units;
}

// 1000^n for n = 0..57, each the double nearest to it (std::pow may be an ulp off at the top).
const std::array<double, SmartBigNumberString::kMaxUnit + 2>& Powers() {
  static const std::array<double, SmartBigNumberString::kMaxUnit + 2> powers = [] {
    std::array<double, SmartBigNumberString::kMaxUnit + 2> p{};
    for (std::size_t n = 0; n < p.size(); ++n) p[n] = std::strtod(("1e" + std::to_string(3 * n)).c_str(), nullptr);
    return p;
  }();
  return powers;
}

double RoundHalfEven(double v) {
  const double low = std::floor(v);
  const double diff = v - low;
  if (diff < 0.5) return low;
  if (diff > 0.5) return low + 1.0;
  return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

std::string Shortest(double v) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

// A count of the last unit, from the value's own shortest decimal digits: dividing by 1000^56 in
// double could land a hair below a whole count (1e171 -> 999.99...) and lose a digit.
std::string CountOfLastUnit(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  const std::string scientific(text, result.ptr);  // "d.ddde+XXX"
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  std::erase(digits, '.');
  const int exponent = std::stoi(scientific.substr(e + 1)) - 3 * SmartBigNumberString::kMaxUnit;
  if (exponent + 1 > SmartBigNumberString::kMaxCountDigits) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "e+" + std::to_string(exponent);
  }
  // The whole count, its fraction cut as everywhere else.
  digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
  return digits;
}

}  // namespace

const std::string& SmartBigNumberString::Unit(int n) {
  static const std::array<std::string, kMaxUnit + 1> units = MakeUnits();
  if (n < 0 || n > kMaxUnit) n = n < 0 ? 0 : kMaxUnit;
  return units[static_cast<std::size_t>(n)];
}

std::string SmartBigNumberString::GetSmartBigNumberString(double value) {
  if (!std::isfinite(value)) {
    engine::Log::Warning("[SmartBigNumberString] " + Shortest(value) + " has no short text; showing 0");
    return "0";
  }
  if (value == 0.0) return "0";
  if (value < 0.0) return "-" + GetSmartBigNumberString(-value);
  int n = static_cast<int>(std::floor(std::log(value) / std::log(1000.0)));
  // The logarithm can land a hair below a whole power (1e6 -> 1.9999999999999998): settle n exactly.
  const auto& powers = Powers();
  n = std::clamp(n, -1, kMaxUnit + 1);
  while (n <= kMaxUnit && value >= powers[static_cast<std::size_t>(n + 1)]) ++n;
  while (n > 0 && value < powers[static_cast<std::size_t>(n)]) --n;
  if (n < 0) return Shortest(RoundHalfEven(value));
  // Past the last unit the count grows instead; cutting it to 3 or 4 characters would change its size.
  if (n > kMaxUnit) return CountOfLastUnit(value) + Unit(kMaxUnit);
  double v = value / powers[static_cast<std::size_t>(n)];
  // Just below the next power the quotient can round up to 1000, whose cut would read 100.
  if (v >= 1000.0) v = std::nextafter(1000.0, 0.0);
  const std::string text = Shortest(v);
  const std::size_t keep = v * 0.01 > 1.0 ? 3 : 4;
  return text.substr(0, keep) + Unit(n);
}

}  // namespace utility

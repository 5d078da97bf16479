/*
 * Shortens a number by finding its power of 1000, dividing by that power and cutting the decimal
 * text before the suffix is added. Zero, negative and non-finite values are dealt with first,
 * because the logarithm that finds the power needs a positive finite value.
 */
#include "utility/misc/SmartBigNumberString.h"

#include <array>
#include <charconv>
#include <cmath>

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
  while (n + 1 <= kMaxUnit && value >= std::pow(1000.0, n + 1)) ++n;
  while (n > 0 && value < std::pow(1000.0, n)) --n;
  // A negative n means the value is below 1, where no suffix applies.
  if (n < 0) return Shortest(RoundHalfEven(value));
  if (n > kMaxUnit) n = kMaxUnit;
  const double v = value / std::pow(1000.0, n);
  const std::string text = Shortest(v);
  // Three characters above 100 keep the text from ending in a point: 123456 gives "123K".
  // Otherwise the fourth character makes room for the point: 12345 gives "12.3K".
  const std::size_t keep = v * 0.01 > 1.0 ? 3 : 4;
  return text.substr(0, keep) + Unit(n);
}

}  // namespace utility

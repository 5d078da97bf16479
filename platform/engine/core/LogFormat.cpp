/*
 * Writes numbers as text and fills numbered placeholders in one left-to-right pass. Inserted
 * arguments are not scanned again, so braces inside them stay as they are.
 */
#include "platform/engine/core/LogFormat.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

template <class T>
std::string ShortestText(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  }
  // Enough for the shortest text of a double or a 64-bit integer.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (result.ec != std::errc()) return "?";
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatNumber(float value) { return ShortestText(value); }
std::string FormatNumber(double value) { return ShortestText(value); }
std::string FormatNumber(long long value) { return ShortestText(value); }
std::string FormatNumber(unsigned long long value) { return ShortestText(value); }

std::string FormatWith(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    // Doubled braces are taken before placeholders, so "{{0}}" gives "{0}" whatever the arguments.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      std::size_t end = i + 1;
      std::size_t index = 0;
      while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') {
        // Past the argument count the index can only stay unfilled; stop growing so it cannot wrap.
        if (index <= arguments.size()) index = index * 10 + static_cast<std::size_t>(pattern[end] - '0');
        ++end;
      }
      // Needs at least one digit, a closing brace and an existing argument. With two arguments
      // "{1}" gives the second, while "{}" and "{2}" fall through: the brace is copied and the
      // scan goes on with the next character.
      if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < arguments.size()) {
        out += arguments[index];
        i = end + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace engine

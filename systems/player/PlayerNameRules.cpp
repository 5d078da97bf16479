/*
 * Cleans a player name in one pass over its bytes. Decode splits off one code point at a time,
 * Sanitize keeps those that are valid and not control characters, Trim removes the outer white
 * space, and the kept pieces are joined again. Those pieces are views into the caller's text, so
 * no text is copied until the result is built.
 */
#include "systems/player/PlayerNameRules.h"

#include <vector>

namespace systems {
namespace {

// The next code point of `text` from `at`, or -1 for a byte that does not start valid UTF-8 (overlong
// forms, surrogates and values above U+10FFFF included); `length` is the bytes taken.
long Decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  // A failed decode leaves length at 1, so the caller skips one byte and tries again at the next:
  // in E2 82 41 the first two bytes are dropped one by one and 41 is kept.
  length = 1;
  if (first < 0x80) return first;
  std::size_t count = 0;
  long value = 0;
  long minimum = 0;
  if ((first & 0xE0) == 0xC0) {
    count = 1;
    value = first & 0x1F;
    minimum = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    count = 2;
    value = first & 0x0F;
    minimum = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    count = 3;
    value = first & 0x07;
    minimum = 0x10000;
  } else {
    return -1;
  }
  if (at + count >= text.size()) return -1;
  for (std::size_t i = 1; i <= count; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return -1;
    value = (value << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80, and is refused.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
  length = count + 1;
  return value;
}

bool IsControl(long c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

bool IsWhiteSpace(long c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

struct CodePoint {
  long value;
  std::string_view bytes;
};

void Trim(std::vector<CodePoint>& points) {
  std::size_t begin = 0;
  while (begin < points.size() && IsWhiteSpace(points[begin].value)) ++begin;
  std::size_t end = points.size();
  while (end > begin && IsWhiteSpace(points[end - 1].value)) --end;
  points = std::vector<CodePoint>(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                  points.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace

std::string PlayerNameRules::Sanitize(std::string_view name) {
  std::vector<CodePoint> points;
  for (std::size_t at = 0; at < name.size();) {
    std::size_t length = 1;
    const long value = Decode(name, at, length);
    if (value >= 0 && !IsControl(value)) points.push_back({value, name.substr(at, length)});
    at += length;
  }
  Trim(points);
  if (points.size() > kMaxCodePoints) points.resize(kMaxCodePoints);
  // The cut can expose white space: 19 letters, a space and a letter are cut to 19 letters and a
  // space, which this trim reduces to 19 letters.
  Trim(points);
  std::string result;
  for (const CodePoint& point : points) result += point.bytes;
  return result;
}

}  // namespace systems

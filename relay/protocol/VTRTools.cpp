/*
 * Converts text between UTF-8 and UTF-16 and tests it for white space and validity. DecodeUtf8 is
 * the one UTF-8 parser here, shared by Utf8ToUtf16 and IsValidUtf8; it consumes at least one byte
 * per call, so their loops end. The conversions replace malformed input and go on, while
 * IsValidUtf8 stops at the first error.
 */
#include "relay/protocol/VTRTools.h"

#include <cstdint>

namespace relay {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `text` at `pos`; an ill-formed sequence yields U+FFFD for its maximal prefix
// (the practice Unicode recommends), so the next well-formed character is never swallowed.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos, bool& valid) {
  // Needs pos to be inside the text; both callers check that in their loop condition.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(pos);
  valid = true;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  // Range allowed for the next continuation byte. Some lead bytes narrow it for the second byte
  // only.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    // A smaller second byte would be an overlong form of a value below 0x800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    // Below 0x90 the value would fit in three bytes; after F4, anything above 0x8F would pass
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A stray continuation byte or an impossible lead is consumed alone.
    ++pos;
    valid = false;
    return kReplacement;
  }
  ++pos;
  for (int i = 1; i < length; ++i) {
    // The offending byte is not consumed, so it is decoded afresh: E2 82 41 gives one U+FFFD and
    // then "A".
    if (pos >= text.size() || byte(pos) < low || byte(pos) > high) {
      valid = false;
      return kReplacement;
    }
    value = (value << 6) | (byte(pos) & 0x3Fu);
    ++pos;
    low = 0x80;
    high = 0xBF;
  }
  return value;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string VTRTools::Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    bool valid = true;
    const char32_t cp = DecodeUtf8(utf8, pos, valid);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into the pair D83D DE00.
      const char32_t v = cp - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string VTRTools::Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    // The length check comes before the look at the next unit, so a high surrogate at the end
    // falls through to the replacement below.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
      AppendUtf8(out, cp);
      // Skips the low half, which would otherwise come out as an extra U+FFFD.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

bool VTRTools::IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool VTRTools::IsEmptyOrWhiteSpace(std::u16string_view utf16) {
  for (const char16_t unit : utf16) {
    if (!IsWhiteSpace(unit)) return false;
  }
  return true;
}

bool VTRTools::IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    bool valid = true;
    DecodeUtf8(text, pos, valid);
    if (!valid) return false;
  }
  return true;
}

}  // namespace relay

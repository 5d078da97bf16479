/*
 * Makes arbitrary bytes printable in one left-to-right pass: named escapes first, then printable
 * ASCII, then whole UTF-8 sequences, with a two-digit hex escape for whatever is left.
 */
#include "platform/prefs/CEscape.h"

#include "platform/prefs/Utf8.h"

namespace prefs {
namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`, or 0.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
  const auto c = static_cast<unsigned char>(bytes[at]);
  // The lead byte's high bits give the length: 0xc3 is 110xxxxx, so 2. A stray continuation byte
  // such as 0x80 matches no pattern and gives 0.
  const std::size_t length = (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  return IsPlainUtf8(bytes.substr(at, length)) ? length : 0;
}

}  // namespace

std::string CEscape(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\':
        out += "\\\\";
        continue;
      case '"':
        out += "\\\"";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case 0:
        out += "\\0";
        continue;
      default:
        break;
    }
    if (c >= 0x20 && c < 0x7f) {
      out += ch;
      continue;
    }
    if (c >= 0x80) {
      if (const std::size_t length = Utf8SequenceAt(bytes, i)) {
        out.append(bytes.substr(i, length));
        // The loop's own ++i steps over the last byte, so a 3-byte sequence adds only 2 here.
        i += length - 1;
        continue;
      }
    }
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
  }
  return out;
}

}  // namespace prefs

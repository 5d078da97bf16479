/*
 * Validates UTF-8 by decoding each sequence to its code point, and turns UTF-16 names into plain
 * ASCII for logs.
 */
#include "platform/net/codec/Utf8.h"

#include <cstdint>

namespace net {

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    // The smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    std::uint32_t min = 0;
    std::uint32_t cp = 0;
    if ((c & 0xe0) == 0xc0) {
      length = 2;
      min = 0x80;
      cp = c & 0x1fu;
    } else if ((c & 0xf0) == 0xe0) {
      length = 3;
      min = 0x800;
      cp = c & 0x0fu;
    } else if ((c & 0xf8) == 0xf0) {
      length = 4;
      min = 0x10000;
      cp = c & 0x07u;
    } else {
      return false;
    }
    // Must precede the loop, which reads length - 1 further bytes.
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char cc = p[i + k];
      if ((cc & 0xc0) != 0x80) return false;
      // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (cc & 0x3fu);
    }
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += length;
  }
  return true;
}

std::string NameText(std::u16string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char16_t unit : name) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

}  // namespace net

/*
 * Turns colour text into a colour and back. Parse() chooses by the first character: without a #
 * the whole text must match a name in the table, with one the digits are checked and then expanded
 * according to their count. Both ways build a 32-bit value with red in the top byte and alpha in
 * the lowest, which FromRgba() splits. Other text gives nullopt, so a caller can tell bad input
 * from a real colour.
 */
#include "platform/ui/text/HtmlColor.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/engine/math/Color32.h"

namespace ui {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct Named {
  const char* name;
  std::uint32_t rgba;
};

// Names must be lower case here, because Parse() lowers only the text it compares with them.
constexpr std::array<Named, 23> kNames{{
    {"red", 0xFF0000FF},     {"cyan", 0x00FFFFFF},      {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF}, {"white", 0xFFFFFFFF},     {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"gray", 0x808080FF},    {"black", 0x000000FF},     {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},  {"green", 0x008000FF},     {"olive", 0x808000FF},  {"navy", 0x000080FF},
    {"teal", 0x008080FF},    {"aqua", 0x00FFFFFF},      {"magenta", 0xFF00FFFF},
}};

engine::Color FromRgba(std::uint32_t v) {
  return engine::Color32(static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

}  // namespace

std::optional<engine::Color> HtmlColor::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    for (const Named& n : kNames) {
      std::string_view name(n.name);
      if (name.size() != text.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < name.size() && same; ++i) same = Lower(text[i]) == name[i];
      if (same) return FromRgba(n.rgba);
    }
    return std::nullopt;
  }
  const std::string_view digits = text.substr(1);
  // Checked up front, so the switch can use Hex() without meeting its -1.
  for (char c : digits) {
    if (Hex(c) < 0) return std::nullopt;
  }
  std::uint32_t rgba = 0;
  switch (digits.size()) {
    case 3:
    case 4: {
      for (std::size_t i = 0; i < 4; ++i) {
        // A missing fourth digit counts as 15, which is opaque. Times 17 repeats the digit: 8
        // gives 136, or 0x88, so #F80 becomes FF8800FF.
        const int v = i < digits.size() ? Hex(digits[i]) : 15;
        rgba = (rgba << 8) | static_cast<std::uint32_t>(v * 17);
      }
      break;
    }
    case 6:
    case 8: {
      for (std::size_t i = 0; i < 4; ++i) {
        // With six digits the fourth pair is absent and alpha becomes 255: #FF8000 gives FF8000FF.
        const int v = 2 * i < digits.size() ? Hex(digits[2 * i]) * 16 + Hex(digits[2 * i + 1]) : 255;
        rgba = (rgba << 8) | static_cast<std::uint32_t>(v);
      }
      break;
    }
    default:
      return std::nullopt;
  }
  return FromRgba(rgba);
}

std::string HtmlColor::ToHex(engine::Color color) {
  const engine::Color32 c(color);
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buffer;
}

}  // namespace ui

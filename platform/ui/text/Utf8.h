#pragma once
// UTF-8 to code points and back. Invalid bytes decode as U+FFFD, one per byte.
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Utf8 {
 public:
  static std::u32string Decode(std::string_view text);
  static void Append(std::string& out, char32_t codepoint);
  static std::string Encode(const std::u32string& text);
  static std::size_t CodePointCount(std::string_view text);
};

}  // namespace ui

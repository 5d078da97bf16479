#pragma once
// Text helpers of the relay codec: UTF-8 <-> UTF-16 with U+FFFD for what cannot be converted, and the
// Unicode White_Space test that decides which texts go out as "no text".
#include <string>
#include <string_view>

namespace relay {

class VTRTools {
 public:
  static std::u16string Utf8ToUtf16(std::string_view utf8);
  static std::string Utf16ToUtf8(std::u16string_view utf16);

  // The Unicode White_Space property.
  static bool IsWhiteSpace(char32_t codePoint);
  // Empty, or only White_Space code units (none of them is a surrogate).
  static bool IsEmptyOrWhiteSpace(std::u16string_view utf16);
  static bool IsValidUtf8(std::string_view text);
};

}  // namespace relay

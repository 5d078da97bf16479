#pragma once
// Strict UTF-8 checks for texts that cross the wire: no overlong forms, no surrogates, nothing past
// U+10FFFF, no cut sequences.
#include <string>
#include <string_view>

namespace net {

bool IsValidUtf8(std::string_view text);

// ASCII names (type and function names) as UTF-8 for log lines; other units become '?'.
std::string NameText(std::u16string_view name);

}  // namespace net

#pragma once
// Numbers in stored texts, never through a locale: written with std::to_chars (the shortest form that
// reads back to the same value), read with std::from_chars. A reader allows surrounding ASCII blanks
// and one leading "+", and must consume the whole text.
#include <cstdint>
#include <string>
#include <string_view>

namespace systems {

std::string FormatFloat(float value);
std::string FormatInt(std::int64_t value);

bool ParseFloat(std::string_view text, float& out);
bool ParseInt32(std::string_view text, std::int32_t& out);
bool ParseInt64(std::string_view text, std::int64_t& out);

// Without leading and trailing ASCII blanks (space, tab, line feed, vertical tab, form feed, return).
std::string_view TrimBlanks(std::string_view text);

}  // namespace systems

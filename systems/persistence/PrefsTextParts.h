#pragma once
// The shared steps of the vector and list readers: drop the 5-character prefix without checking what it
// is (a shorter text is unreadable), and split the rest at ";".
#include <string>
#include <string_view>
#include <vector>

namespace systems {

constexpr std::size_t kValuePrefixLength = 5;

// False, with `error` set, when the text is shorter than the prefix.
bool DropValuePrefix(std::string_view& text, std::string& error);
std::vector<std::string_view> SplitParts(std::string_view text);
// `text` cut to at most 40 bytes for an error message.
std::string Quoted(std::string_view text);

}  // namespace systems

/*
 * Cuts stored texts into views without copying characters. The views point into the caller's
 * buffer, which must outlive them; only the quoted excerpt for messages is a new string.
 */
#include "systems/persistence/PrefsTextParts.h"

namespace systems {

bool DropValuePrefix(std::string_view& text, std::string& error) {
  if (text.size() < kValuePrefixLength) {
    error = "the text " + Quoted(text) + " is shorter than its 5-character prefix";
    return false;
  }
  text.remove_prefix(kValuePrefixLength);
  return true;
}

// Empty parts are kept: "1;;2" gives "1", "" and "2". A text without a separator gives one part,
// so the result always has at least one element.
std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t kMax = 40;
  std::string out = "\"";
  out.append(text.substr(0, kMax));
  if (text.size() > kMax) out += "...";
  out += "\"";
  return out;
}

}  // namespace systems

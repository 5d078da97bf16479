/*
 * Turns a bool into prefixed text and back, falling back to the store's int when the text is not
 * recognised.
 */
#include "systems/persistence/BoolFieldHandler.h"

#include "systems/persistence/PrefsNumberText.h"

namespace systems {
namespace {

// Only a is lowered, so b must already be in lower case. Just the ASCII letters are folded,
// whatever the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::string BoolFieldHandler::Format(bool value) { return std::string(kPrefix) + (value ? "True" : "False"); }

bool BoolFieldHandler::ParseText(std::string_view text, bool& out) {
  if (text.substr(0, kPrefix.size()) == kPrefix) text.remove_prefix(kPrefix.size());
  text = TrimBlanks(text);
  if (EqualsIgnoringCase(text, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoringCase(text, "false")) {
    out = false;
    return true;
  }
  return false;
}

void BoolFieldHandler::Write(IPrefsProvider& provider, const std::string& key, bool value) {
  provider.SetString(key, Format(value));
}

bool BoolFieldHandler::Read(IPrefsProvider& provider, const std::string& key, bool& out, std::string& /*error*/) {
  // ParseText leaves out alone when it fails, so the int decides: 1 gives true, and any other
  // number, such as 2, gives false.
  if (!ParseText(provider.GetString(key, ""), out)) out = provider.GetInt(key, 0) == 1;
  return true;
}

}  // namespace systems

/*
 * Turns a list of int32 into one prefixed string and back, with an empty list kept as an absent
 * key.
 */
#include "systems/persistence/ListOfIntsHandler.h"

#include "systems/persistence/PrefsNumberText.h"
#include "systems/persistence/PrefsTextParts.h"

namespace systems {

std::string ListOfIntsHandler::Format(const std::vector<std::int32_t>& value) {
  std::string text(kPrefix);
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The separator goes only between items: {1, 2, 3} becomes "__li.1;2;3".
    if (i > 0) text += ';';
    text += FormatInt(value[i]);
  }
  return text;
}

bool ListOfIntsHandler::Parse(std::string_view text, std::vector<std::int32_t>& out, std::string& error) {
  if (!DropValuePrefix(text, error)) return false;
  // Collected aside, so a bad item leaves out untouched: "__li.1;x" fails at "x" and the 1 is
  // discarded.
  std::vector<std::int32_t> items;
  if (!text.empty()) {
    for (std::string_view part : SplitParts(text)) {
      std::int32_t item = 0;
      if (!ParseInt32(part, item)) {
        error = "the list item " + Quoted(part) + " is not a 32-bit integer";
        return false;
      }
      items.push_back(item);
    }
  }
  out = std::move(items);
  return true;
}

void ListOfIntsHandler::Write(IPrefsProvider& provider, const std::string& key,
                              const std::vector<std::int32_t>& value) {
  if (value.empty()) {
    provider.DeleteKey(key);
  } else {
    provider.SetString(key, Format(value));
  }
}

bool ListOfIntsHandler::Read(IPrefsProvider& provider, const std::string& key, std::vector<std::int32_t>& out,
                             std::string& error) {
  // The default is the bare prefix because Parse drops a prefix unconditionally; the key that
  // Write deleted for an empty list thus reads as [].
  return Parse(provider.GetString(key, std::string(kPrefix)), out, error);
}

}  // namespace systems

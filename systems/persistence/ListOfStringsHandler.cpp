/*
 * Turns a list of texts into one prefixed string and back. Items are taken as they are, so parsing
 * can fail only at the prefix.
 */
#include "systems/persistence/ListOfStringsHandler.h"

#include "systems/persistence/PrefsTextParts.h"

namespace systems {

std::string ListOfStringsHandler::Format(const std::vector<std::string>& value) {
  std::string text(kPrefix);
  for (std::size_t i = 0; i < value.size(); ++i) {
    // {"a", "b"} becomes "__ls.a;b".
    if (i > 0) text += ';';
    text += value[i];
  }
  return text;
}

bool ListOfStringsHandler::Parse(std::string_view text, std::vector<std::string>& out, std::string& error) {
  if (!DropValuePrefix(text, error)) return false;
  std::vector<std::string> items;
  // An empty rest is the empty list, not a list with one empty item.
  if (!text.empty()) {
    for (std::string_view part : SplitParts(text)) items.emplace_back(part);
  }
  out = std::move(items);
  return true;
}

void ListOfStringsHandler::Write(IPrefsProvider& provider, const std::string& key,
                                 const std::vector<std::string>& value) {
  if (value.empty()) {
    provider.DeleteKey(key);
  } else {
    provider.SetString(key, Format(value));
  }
}

bool ListOfStringsHandler::Read(IPrefsProvider& provider, const std::string& key, std::vector<std::string>& out,
                                std::string& error) {
  // An absent key yields the bare prefix, which parses to [], matching the deletion in Write.
  return Parse(provider.GetString(key, std::string(kPrefix)), out, error);
}

}  // namespace systems

#pragma once
// Codec of a list of texts: "__ls." + the items joined by ";"; an empty list deletes the key. The items
// are not escaped, so an item holding ";" reads back split at it.
#include <string>
#include <string_view>
#include <vector>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct ListOfStringsHandler {
  using Value = std::vector<std::string>;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  static constexpr std::string_view kPrefix = "__ls.";

  static std::string Format(const std::vector<std::string>& value);
  static bool Parse(std::string_view text, std::vector<std::string>& out, std::string& error);

  static void Write(IPrefsProvider& provider, const std::string& key, const std::vector<std::string>& value);
  static bool Read(IPrefsProvider& provider, const std::string& key, std::vector<std::string>& out,
                   std::string& error);
};

}  // namespace systems

#pragma once
// Codec of a list of int32: "__li." + the items joined by ";"; an empty list deletes the key. Reading
// drops 5 characters unchecked; an empty rest is []; otherwise every part must be an int32.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct ListOfIntsHandler {
  using Value = std::vector<std::int32_t>;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  static constexpr std::string_view kPrefix = "__li.";

  static std::string Format(const std::vector<std::int32_t>& value);
  static bool Parse(std::string_view text, std::vector<std::int32_t>& out, std::string& error);

  static void Write(IPrefsProvider& provider, const std::string& key, const std::vector<std::int32_t>& value);
  static bool Read(IPrefsProvider& provider, const std::string& key, std::vector<std::int32_t>& out,
                   std::string& error);
};

}  // namespace systems

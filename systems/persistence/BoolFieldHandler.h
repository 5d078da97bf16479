#pragma once
// Codec of a bool member: the store string "__bool.True" or "__bool.False". Reading strips the prefix
// when present, trims, and takes true or false in any letter case; any other text falls back to the
// store's int under the key equal to 1, so an entry written as an int reads as a bool. Never unreadable.
#include <string>
#include <string_view>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct BoolFieldHandler {
  using Value = bool;
  // The store type it writes; it also reads an int (1 is true). A key of another type keeps the member
  // as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  static constexpr bool kAlsoReadsInt = true;
  static constexpr std::string_view kPrefix = "__bool.";

  static std::string Format(bool value);
  // False when the text is neither true nor false.
  static bool ParseText(std::string_view text, bool& out);

  static void Write(IPrefsProvider& provider, const std::string& key, bool value);
  static bool Read(IPrefsProvider& provider, const std::string& key, bool& out, std::string& error);
};

}  // namespace systems

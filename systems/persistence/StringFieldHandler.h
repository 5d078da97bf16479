#pragma once
// Codec of a text member: the store string itself.
#include <string>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct StringFieldHandler {
  using Value = std::string;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  static void Write(IPrefsProvider& provider, const std::string& key, const std::string& value) {
    provider.SetString(key, value);
  }
  static bool Read(IPrefsProvider& provider, const std::string& key, std::string& out, std::string& /*error*/) {
    out = provider.GetString(key, "");
    return true;
  }
};

}  // namespace systems

#pragma once
// Codec of a text member: the store string itself.
#include <string>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct StringFieldHandler {
  using Value = std::string;
  static void Write(IPrefsProvider& provider, const std::string& key, const std::string& value) {
    provider.SetString(key, value);
  }
  static bool Read(IPrefsProvider& provider, const std::string& key, std::string& out, std::string& /*error*/) {
    out = provider.GetString(key, "");
    return true;
  }
};

}  // namespace systems

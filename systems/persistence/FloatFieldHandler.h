#pragma once
// Codec of a float member: the store float.
#include <string>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct FloatFieldHandler {
  using Value = float;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::Float;
  static void Write(IPrefsProvider& provider, const std::string& key, float value) { provider.SetFloat(key, value); }
  static bool Read(IPrefsProvider& provider, const std::string& key, float& out, std::string& /*error*/) {
    out = provider.GetFloat(key, 0.0f);
    return true;
  }
};

}  // namespace systems

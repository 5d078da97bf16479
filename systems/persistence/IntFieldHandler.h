#pragma once
// Codec of an int32 member: the store int.
#include <cstdint>
#include <string>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct IntFieldHandler {
  using Value = std::int32_t;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::Int;
  static void Write(IPrefsProvider& provider, const std::string& key, std::int32_t value) {
    provider.SetInt(key, value);
  }
  static bool Read(IPrefsProvider& provider, const std::string& key, std::int32_t& out, std::string& /*error*/) {
    out = provider.GetInt(key, 0);
    return true;
  }
};

}  // namespace systems

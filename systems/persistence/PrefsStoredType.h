#pragma once
// The store type behind an existing key, told through the provider's typed reads alone (a read of
// another type answers the default it was given), and the member read that refuses a key of a type its
// codec does not read.
#include <string>
#include <type_traits>

#include "platform/prefs/PrefsValue.h"
#include "systems/persistence/IPrefsProvider.h"

namespace systems {

prefs::PrefsType StoredType(IPrefsProvider& provider, const std::string& key);

// "it holds a string, not an int".
std::string WrongStoreType(prefs::PrefsType stored, prefs::PrefsType wanted);

template <class H>
bool ReadsStoreType(prefs::PrefsType type) {
  if constexpr (requires { H::kAlsoReadsInt; }) {
    if (type == prefs::PrefsType::Int) return true;
  }
  return type == H::kStoreType;
}

// H::Read, once the key holds a type that H reads; false with `error` otherwise.
template <class H>
bool ReadStored(IPrefsProvider& provider, const std::string& key, typename H::Value& value, std::string& error) {
  const prefs::PrefsType stored = StoredType(provider, key);
  if (!ReadsStoreType<H>(stored)) {
    error = WrongStoreType(stored, H::kStoreType);
    return false;
  }
  return H::Read(provider, key, value, error);
}

}  // namespace systems

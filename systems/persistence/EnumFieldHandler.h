#pragma once
// Codec of an enum member: the value's name, or its decimal when the value has no name. Reading takes
// the exact-case name, or a decimal that fits the enum's underlying type.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "systems/enums/EnumNames.h"
#include "systems/persistence/IPrefsProvider.h"
#include "systems/persistence/PrefsNumberText.h"
#include "systems/persistence/PrefsTextParts.h"

namespace systems {

template <NamedEnum E>
struct EnumFieldHandler {
  using Value = E;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  using Underlying = std::underlying_type_t<E>;

  static std::string Format(E value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return FormatInt(static_cast<std::int64_t>(value));
  }

  static bool Parse(std::string_view text, E& out, std::string& error) {
    if (auto value = EnumValue<E>(text)) {
      out = *value;
      return true;
    }
    std::int64_t number = 0;
    if (ParseInt64(text, number) && number >= std::numeric_limits<Underlying>::min() &&
        number <= std::numeric_limits<Underlying>::max()) {
      out = static_cast<E>(static_cast<Underlying>(number));
      return true;
    }
    error = Quoted(text) + " is not a " + std::string(EnumNames<E>::kFullName) + " name or number";
    return false;
  }

  static void Write(IPrefsProvider& provider, const std::string& key, E value) {
    provider.SetString(key, Format(value));
  }
  static bool Read(IPrefsProvider& provider, const std::string& key, E& out, std::string& error) {
    return Parse(provider.GetString(key, ""), out, error);
  }
};

}  // namespace systems

#pragma once
// Bit-flag tests and updates on an enumeration's int values.
#include <type_traits>

namespace utility {

template <class T>
requires std::is_enum_v<T>
class FlagsHelper {
  using Bits = std::underlying_type_t<T>;

 public:
  // True when the two share at least one bit.
  static bool IsSet(T flags, T flag) { return (static_cast<Bits>(flags) & static_cast<Bits>(flag)) != 0; }
  static void Set(T& flags, T flag) { flags = static_cast<T>(static_cast<Bits>(flags) | static_cast<Bits>(flag)); }
  static void Unset(T& flags, T flag) { flags = static_cast<T>(static_cast<Bits>(flags) & ~static_cast<Bits>(flag)); }
  static void SetValue(T& flags, T flag, bool valueState) {
    if (valueState) {
      Set(flags, flag);
    } else {
      Unset(flags, flag);
    }
  }
};

}  // namespace utility

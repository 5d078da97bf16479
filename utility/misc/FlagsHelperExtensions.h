#pragma once
// The flag helpers in value form: each returns the new flags instead of updating a reference.
#include <type_traits>

#include "utility/misc/FlagsHelper.h"

namespace utility {

class FlagsHelperExtensions {
 public:
  template <class T>
  requires std::is_enum_v<T>
  static bool IsSet(T flag, T flags) { return FlagsHelper<T>::IsSet(flags, flag); }
  template <class T>
  requires std::is_enum_v<T>
  static T Set(T flags, T flag) {
    FlagsHelper<T>::Set(flags, flag);
    return flags;
  }
  template <class T>
  requires std::is_enum_v<T>
  static T Unset(T flags, T flag) {
    FlagsHelper<T>::Unset(flags, flag);
    return flags;
  }
};

}  // namespace utility

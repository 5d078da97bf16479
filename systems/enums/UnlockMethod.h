#pragma once
// How a face skin or a song is unlocked.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class UnlockMethod : std::int32_t {
  Direct = 0,
  Coin = 1,
  Ad = 2,
};

template <>
struct EnumNames<UnlockMethod> {
  static constexpr std::string_view kFullName = "UnlockMethod";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<UnlockMethod>, 3> kEntries = {{
      {"Direct", UnlockMethod::Direct},
      {"Coin", UnlockMethod::Coin},
      {"Ad", UnlockMethod::Ad},
  }};
};

}  // namespace systems

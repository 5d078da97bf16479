/*
 * Gives each bonus item a fixed int32 value and pairs it with its text name.
 */
#pragma once
// The bonus items a play mode spawns.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class BonusType : std::int32_t {
  Coin = 0,
  Bomb = 1,
  Giant = 2,
  Straight = 3,
  Key = 4,
};

template <>
struct EnumNames<BonusType> {
  static constexpr std::string_view kFullName = "BonusObjectSetting.BonusType";
  static constexpr bool kFlags = false;
  // The table does not grow with the enum: a bonus type added above without an entry here has no
  // listed name.
  static constexpr std::array<EnumEntry<BonusType>, 5> kEntries = {{
      {"Coin", BonusType::Coin},
      {"Bomb", BonusType::Bomb},
      {"Giant", BonusType::Giant},
      {"Straight", BonusType::Straight},
      {"Key", BonusType::Key},
  }};
};

}  // namespace systems

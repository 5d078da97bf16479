/*
 * Fixes the int32 value and the text name of each prize kind; EnumName and EnumValue search the
 * table below to turn one into the other.
 */
#pragma once
// What a chest slot gives.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

// Values have gaps, so they are no array indexes: RandomSkill is the fourth entry but has value
// 902.
enum class PrizeType : std::int32_t {
  Currency_IAP = 0,
  Currency_Coin = 1,
  Currency_Key = 2,
  RandomSkill = 902,
  Currency_Skill_Random = 1001,
};

template <>
struct EnumNames<PrizeType> {
  static constexpr std::string_view kFullName = "PrizeManager.PrizeType";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<PrizeType>, 5> kEntries = {{
      {"Currency_IAP", PrizeType::Currency_IAP},
      {"Currency_Coin", PrizeType::Currency_Coin},
      {"Currency_Key", PrizeType::Currency_Key},
      {"RandomSkill", PrizeType::RandomSkill},
      {"Currency_Skill_Random", PrizeType::Currency_Skill_Random},
  }};
};

}  // namespace systems

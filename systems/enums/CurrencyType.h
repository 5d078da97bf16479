/*
 * Pairs each currency's number with the name from which Currency builds its id and display term,
 * so Skill_Bomb leads to "C_Skill_Bomb".
 */
#pragma once
// The currencies: premium, coins, keys and one kind of card per skill.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class CurrencyType : std::int32_t {
  IAP = 0,
  Coin = 1,
  Key = 2,
  // The values jump from 2 to 1001, so they cannot serve as array positions.
  Skill_Giant = 1001,
  Skill_Acc = 1002,
  Skill_Bomb = 1003,
  Skill_TimeBomb = 1004,
  Skill_Shoot = 1005,
};

template <>
struct EnumNames<CurrencyType> {
  static constexpr std::string_view kFullName = "Currency.Type";
  static constexpr bool kFlags = false;
  // A type without an entry here is formatted as its number, which would turn "C_Skill_Shoot" into
  // "C_1005".
  static constexpr std::array<EnumEntry<CurrencyType>, 8> kEntries = {{
      {"IAP", CurrencyType::IAP},
      {"Coin", CurrencyType::Coin},
      {"Key", CurrencyType::Key},
      {"Skill_Giant", CurrencyType::Skill_Giant},
      {"Skill_Acc", CurrencyType::Skill_Acc},
      {"Skill_Bomb", CurrencyType::Skill_Bomb},
      {"Skill_TimeBomb", CurrencyType::Skill_TimeBomb},
      {"Skill_Shoot", CurrencyType::Skill_Shoot},
  }};
};

}  // namespace systems

/*
 * Numbers the match skills 0 to 5 and names them; the key chest recognises a skill prize by these
 * names.
 */
#pragma once
// The match skills (int32 on the wire).
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class SkillType : std::int32_t {
  NoSkill = 0,
  Giant = 1,
  Acc = 2,
  Bomb = 3,
  TimeBomb = 4,
  Shoot = 5,
};

template <>
struct EnumNames<SkillType> {
  static constexpr std::string_view kFullName = "SkillSystem.SkillType";
  static constexpr bool kFlags = false;
  // Renaming an entry affects stored prizes: KeyPrizeSystem would then treat the old name as a
  // skin id.
  static constexpr std::array<EnumEntry<SkillType>, 6> kEntries = {{
      {"NoSkill", SkillType::NoSkill},
      {"Giant", SkillType::Giant},
      {"Acc", SkillType::Acc},
      {"Bomb", SkillType::Bomb},
      {"TimeBomb", SkillType::TimeBomb},
      {"Shoot", SkillType::Shoot},
  }};
};

}  // namespace systems

#pragma once
// A skill and its level as the network carries them (SkillSystem.SimpleSkillStatus): the skill levels a
// player brings into a session.
#include <cstdint>

#include "systems/enums/SkillType.h"

namespace systems {

struct SimpleSkillStatus {
  SkillType type = SkillType::NoSkill;
  std::int32_t level = 0;

  friend bool operator==(const SimpleSkillStatus&, const SimpleSkillStatus&) = default;
};

}  // namespace systems

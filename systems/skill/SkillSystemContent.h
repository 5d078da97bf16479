#pragma once
// The skill system's editor fields.
#include <cstdint>
#include <vector>

#include "systems/skill/SkillData.h"

namespace systems {

struct SkillSystemContent {
  // Cards and coins needed to level up from each level.
  std::vector<std::int32_t> levelDesign;
  std::vector<std::int32_t> levelUpCoinRequire;
  std::vector<SkillData> skillDatas;
};

}  // namespace systems

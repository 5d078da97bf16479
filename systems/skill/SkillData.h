#pragma once
// One skill (editor data): what it spawns, its card currency, its texts and its level rows.
#include <string>
#include <vector>

#include "systems/data/AssetRefs.h"
#include "systems/enums/CurrencyType.h"
#include "systems/enums/SkillType.h"
#include "systems/skill/SkillLevel.h"

namespace systems {

struct SkillData {
  // `template` in the editor data; the word is reserved in C++.
  TemplateRef template_;
  SkillType id = SkillType::NoSkill;
  CurrencyType currency = CurrencyType::IAP;
  SpriteRef icon;
  std::string timeDesKey;
  std::string intensityDesKey;
  std::vector<SkillLevel> skillLevels;
};

}  // namespace systems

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

  // The localisation terms "Skill/<Type>_Title" and "Skill/<Type>_Des".
  std::string DisplayNameTerm() const { return "Skill/" + TypeName() + "_Title"; }
  std::string DesTerm() const { return "Skill/" + TypeName() + "_Des"; }
  // The terms in the current language.
  std::string DisplayName() const;
  std::string Des() const;

 private:
  std::string TypeName() const {
    const auto name = EnumName(id);
    return name ? std::string(*name) : std::to_string(static_cast<int>(id));
  }
};

}  // namespace systems

#pragma once
// The stored level of one skill (entity "SkillStatus", id the SkillType name).
#include <cstdint>
#include <string>

#include "systems/enums/SkillType.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"
#include "systems/skill/SkillData.h"

namespace systems {

class CurrencySystem;
class SkillSystem;

class SkillStatus : public PrefsEntity {
 public:
  std::string id;
  std::int32_t level = 0;
  SkillType type = SkillType::NoSkill;  // set at load, not stored
  SkillData data;                       // copied in at load, not stored
  // Passed in after loading.
  SkillSystem* skillSystem = nullptr;
  CurrencySystem* currencySystem = nullptr;

  bool IsAvailable() const { return true; }
  std::int32_t DisplayLevel() const { return level + 1; }
  // The number of level rows.
  std::int32_t MaxLevel() const { return static_cast<std::int32_t>(data.skillLevels.size()); }
  // Cards held over the cards needed for the next level; 1 when no level follows.
  float Progress() const;
  // "<held>/<needed>".
  std::string ProgressText() const;
  // False for NoSkill, at the last row (level + 1 >= MaxLevel) and past the cost tables; else whether
  // both costs are held.
  bool IsLevelUpAvailable() const;
  // One commit: level + 1, the cards and the coins consumed. False, changing nothing, when not available.
  bool LevelUp();

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems

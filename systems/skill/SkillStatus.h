#pragma once
// The stored level of one skill (entity "SkillStatus", id the SkillType name).
#include <cstdint>
#include <string>

#include "systems/enums/SkillType.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"
#include "systems/skill/SkillData.h"

namespace systems {

class SkillStatus : public PrefsEntity {
 public:
  std::string id;
  std::int32_t level = 0;
  SkillType type = SkillType::NoSkill;  // set at load, not stored
  SkillData data;                       // copied in at load, not stored

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems

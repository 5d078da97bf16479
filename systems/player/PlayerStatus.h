#pragma once
// The local player's stored profile (single entity "PlayerStatus").
#include <cstdint>
#include <string>

#include "systems/enums/ColorType.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace systems {

class PlayerStatus : public PrefsEntity {
 public:
  // A new profile: "Murlo_{0}" with {0} drawn from [1000, 10000) by the current engine's Random.
  PlayerStatus();

  std::string playerName;
  std::string mouthId = "M_00";
  std::string eyeId = "E_00";
  std::int32_t skillId = 0;  // a SkillType value
  ColorType color = ColorType::Yellow;

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems

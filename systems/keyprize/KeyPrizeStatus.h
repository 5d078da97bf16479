#pragma once
// The key chest's stored state (single entity "KeyPrizeStatus").
#include <cstdint>
#include <string>
#include <vector>

#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace systems {

class KeyPrizeStatus : public PrefsEntity {
 public:
  // A SkillType name for skill cards, else a face-skin id.
  std::string currentBigPrizeId;
  // The big prize comes out at the opening whose count is this + 1.
  std::int32_t currentBestPrizePosition = 0;
  // Positions opened in this turn, in opening order.
  std::vector<std::int32_t> alreadyOpenedPrize;

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems

#pragma once
// The item templates by bonus type and the shapes in which energy items are laid out (editor data).
#include <vector>

#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/math/Vec2Int.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/BonusType.h"

namespace gameplay {

class BonusObjectSetting : public engine::Cloneable<BonusObjectSetting, engine::DataAsset> {
 public:
  using BonusType = systems::BonusType;

  struct BonusDetail {
    systems::TemplateRef template_;  // "template" in the data
    BonusType type = BonusType::Coin;
  };
  struct EnergySetting {
    std::vector<engine::Vec2Int> pattern;  // grid steps
  };

  std::vector<BonusDetail> bonusObjects;
  std::vector<EnergySetting> energySettings;

  // The pattern of a uniformly drawn entry, from the current engine's Random; empty when there is none.
  std::vector<engine::Vec2Int> GetRandomEnergySetting() const;
  // The one entry of that type; an empty record when there is none.
  BonusDetail GetBonusDetail(BonusType type) const;
  // The entry at that index; an empty record outside the list.
  BonusDetail GetBonusDetail(int index) const;
};

}  // namespace gameplay

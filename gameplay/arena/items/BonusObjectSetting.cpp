#include "gameplay/arena/items/BonusObjectSetting.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace gameplay {

std::vector<engine::Vec2Int> BonusObjectSetting::GetRandomEnergySetting() const {
  if (energySettings.empty()) return {};
  const int index = engine::CurrentEngine().GetRandom().Range(0, static_cast<int>(energySettings.size()));
  return energySettings[static_cast<std::size_t>(index)].pattern;
}

BonusObjectSetting::BonusDetail BonusObjectSetting::GetBonusDetail(BonusType type) const {
  for (const BonusDetail& detail : bonusObjects) {
    if (detail.type == type) return detail;
  }
  return {};
}

BonusObjectSetting::BonusDetail BonusObjectSetting::GetBonusDetail(int index) const {
  if (index < 0 || index >= static_cast<int>(bonusObjects.size())) return {};
  return bonusObjects[static_cast<std::size_t>(index)];
}

}  // namespace gameplay

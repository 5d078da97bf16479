/*
 * Translates a play mode's name and description into the current language and draws one of its
 * bonuses at random.
 */
#include "systems/player/PlayModeData.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/ui/localization/Localization.h"

namespace systems {

BonusType PlayModeData::GetRandomBonus() const {
  if (bonus.empty()) return BonusType{};
  // Range leaves out its upper bound, so three bonuses give index 0, 1 or 2.
  const int index = engine::CurrentEngine().GetRandom().Range(0, static_cast<int>(bonus.size()));
  return bonus[static_cast<std::size_t>(index)];
}

std::string PlayModeData::DisplayName() const { return ui::Localization::Current().Translate(DisplayNameTerm()); }

std::string PlayModeData::DisplayDes() const { return ui::Localization::Current().Translate(DisplayDesTerm()); }

}  // namespace systems

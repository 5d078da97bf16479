/*
 * Looks up a skill's title and description in the current language, from the terms built in the
 * header.
 */
#include "systems/skill/SkillData.h"

#include "platform/ui/localization/Localization.h"

namespace systems {

std::string SkillData::DisplayName() const { return ui::Localization::Current().Translate(DisplayNameTerm()); }

std::string SkillData::Des() const { return ui::Localization::Current().Translate(DesTerm()); }

}  // namespace systems

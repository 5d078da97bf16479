/*
 * Looks a chest's texts up in the localisation on each call and keeps no copy, so the result
 * follows the language current at that moment.
 */
#include "systems/chest/ChestSetting.h"

#include "platform/ui/localization/Localization.h"

namespace systems {

std::string ChestSetting::DisplayName() const { return ui::Localization::Current().Translate(DisplayNameTerm()); }

std::string ChestSetting::DisplayDescription() const {
  return ui::Localization::Current().Translate(DisplayDescriptionTerm());
}

std::string ChestSetting::DisplaySubName() const {
  // Returns before the lookup, so a chest without a sub-name never asks for an empty term.
  if (subNameKey.empty()) return {};
  return ui::Localization::Current().Translate(DisplaySubNameTerm());
}

}  // namespace systems

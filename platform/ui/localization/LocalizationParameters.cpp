/*
 * Stores named values and pushes each change to the LocalizedText components on the same node,
 * which read them back through GetParameter.
 */
#include "platform/ui/localization/LocalizationParameters.h"
#include "platform/engine/scene/Node.h"

#include "platform/ui/localization/LocalizedText.h"

namespace ui {

void LocalizationParameters::SetParameter(const std::string& name, const std::string& value) {
  values_[name] = value;
  // Without an owner engine the value is only stored.
  if (OwnerEngine() == nullptr) return;
  for (LocalizedText* text : GetComponents<LocalizedText>()) text->Relocalize();
}

const std::string* LocalizationParameters::GetParameter(const std::string& name) const {
  auto it = values_.find(name);
  return it != values_.end() ? &it->second : nullptr;
}

}  // namespace ui

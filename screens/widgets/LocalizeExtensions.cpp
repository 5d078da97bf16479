#include "screens/widgets/LocalizeExtensions.h"

#include "platform/engine/scene/Node.h"
#include "platform/ui/localization/LocalizationParameters.h"
#include "platform/ui/localization/LocalizedText.h"

namespace screens {

void LocalizeExtensions::SetText(ui::LocalizedText& localize, const std::string& text) {
  localize.SetTerm(kTerm);
  auto* parameters = localize.GetComponent<ui::LocalizationParameters>();
  if (parameters == nullptr) parameters = localize.GetNode().AddComponent<ui::LocalizationParameters>();
  parameters->SetParameter(kParameter, text);
  localize.Relocalize();
}

}  // namespace screens

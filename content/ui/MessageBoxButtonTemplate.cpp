#include "content/ui/MessageBoxButtonTemplate.h"

#include "content/ui/ButtonPalettes.h"
#include "content/ui/TemplateParts.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/localization/LocalizedText.h"
#include "screens/widgets/ReferenceLinker.h"

namespace content {

engine::Template* MessageBoxButtonTemplate::Define() {
  if (engine::Template* existing = engine::Template::Find(kName)) return existing;
  ButtonPalettes::Register();
  return engine::Template::Define(
      kName,
      [](engine::Node& root) {
        root.GetRectTransform()->sizeDelta = {kWidth, kHeight};
        auto* element = root.AddComponent<pages::ViewElement>();
        element->transition = pages::ViewElement::TransitionType::ActiveSwitch;
        auto* layout = root.AddComponent<ui::LayoutElement>();
        layout->SetPreferredWidth(kWidth);
        layout->SetPreferredHeight(kHeight);
        const TemplateParts::ButtonFace face =
            TemplateParts::Button(root, {kWidth, kHeight}, ButtonPalettes::Find(ButtonPalettes::kOrange));
        auto* linker = root.AddComponent<screens::ReferenceLinker>();
        screens::ReferenceLinker::ArrayDictionary::Set(linker->data, "Button", &root);
        screens::ReferenceLinker::ArrayDictionary::Set(linker->data, "Text", &face.text->GetNode());
      },
      true);
}

}  // namespace content

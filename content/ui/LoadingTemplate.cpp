#include "content/ui/LoadingTemplate.h"

#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextAnchor.h"

namespace content {
namespace {

void Stretch(engine::RectTransform& rect) {
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

engine::Template* LoadingTemplate::Define() {
  if (engine::Template* existing = engine::Template::Find(kName)) return existing;
  return engine::Template::Define(
      kName,
      [](engine::Node& root) {
        Stretch(*root.GetRectTransform());
        auto* element = root.AddComponent<pages::ViewElement>();
        element->IsUnique = true;
        element->transition = pages::ViewElement::TransitionType::CanvasGroupAlpha;
        element->canvasInTime = kFadeTime;
        element->canvasOutTime = kFadeTime;
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        engine::Node* text = engine::Node::CreateUI("Label", &root.GetTransform());
        engine::RectTransform& rect = *text->GetRectTransform();
        rect.SetSizeDelta({600.0f, 80.0f});
        auto* label = text->AddComponent<ui::Label>();
        label->SetFontSize(40.0f);
        label->SetAlignment(ui::TextAnchor::MiddleCenter);
        label->raycastTarget = false;
        text->AddComponent<ui::LocalizedText>()->SetTerm(kTerm);
      },
      true);
}

}  // namespace content

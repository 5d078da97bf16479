#include "content/ui/TemplateParts.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/text/Label.h"
#include "screens/widgets/UI_BtnVisualControl.h"
#include "screens/widgets/UI_BtnVisualControlPalette.h"

namespace content {

engine::Node* TemplateParts::Rect(const std::string& name, engine::Node& parent, const UiRect& place) {
  engine::Node* node = engine::Node::CreateUI(name, &parent.GetTransform());
  Place(*node->GetRectTransform(), place);
  return node;
}

void TemplateParts::Stretch(engine::Node& node) { Place(*node.GetRectTransform(), UiRect::Stretch()); }

void TemplateParts::Place(engine::RectTransform& rect, const UiRect& place) {
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.sizeDelta = place.size;
  rect.SetAnchoredPosition(place.position);
}

ui::Image* TemplateParts::Image(const std::string& name, engine::Node& parent, const UiRect& place, engine::Color color) {
  auto* image = Rect(name, parent, place)->AddComponent<ui::Image>();
  image->SetColor(color);
  return image;
}

ui::LocalizedText* TemplateParts::Text(const std::string& name, engine::Node& parent, const UiRect& place, float size,
                                       engine::Color color, ui::TextAnchor alignment, const std::string& term) {
  engine::Node* node = Rect(name, parent, place);
  // The term before the label: a template is built before the translations load, and its copies
  // translate when they are enabled.
  auto* text = node->AddComponent<ui::LocalizedText>();
  if (!term.empty()) text->SetTerm(term);
  auto* label = node->AddComponent<ui::Label>();
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->raycastTarget = false;
  return text;
}

TemplateParts::ButtonFace TemplateParts::Button(engine::Node& root, engine::Vec2 size, screens::UI_BtnVisualControlPalette* palette,
                                                const std::string& term) {
  constexpr float kShadowDrop = 8.0f;
  ui::Image* shadow = Image("Shadow", root, UiRect::Centre(size.x, size.y, 0, -kShadowDrop), engine::Color::White());
  shadow->raycastTarget = false;
  ui::Image* face = Image("Face", root, UiRect::Stretch(), engine::Color::White());
  auto* gradient = face->GetNode().AddComponent<ui::Gradient>();
  ButtonFace made;
  made.text = Text("Text", face->GetNode(), UiRect::Stretch(), 34.0f, engine::Color::White(), ui::TextAnchor::MiddleCenter, term);
  auto* textShadow = made.text->GetNode().AddComponent<ui::Shadow>();
  textShadow->SetEffectDistance({0.0f, -3.0f});
  made.button = root.AddComponent<ui::Button>();
  made.button->transition = ui::Transition::None;
  made.button->targetGraphic = face;
  made.visual = root.AddComponent<screens::UI_BtnVisualControl>();
  made.visual->shadowImage = shadow;
  made.visual->mainGradientComponent = gradient;
  made.visual->shadowComponent = textShadow;
  if (palette != nullptr) made.visual->SetPalette(palette);
  return made;
}

}  // namespace content

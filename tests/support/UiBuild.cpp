#include "tests/support/UiBuild.h"

#include "content/ui/TemplateParts.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScale.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"

namespace testsupport {

engine::Node* UiBuild::Canvas(const std::string& name, int sortingOrder, engine::Vec2 reference, float match) {
  engine::Node* node = engine::Node::CreateUI(name);
  // The reference counts only when both sides are positive, so the default leaves the canvas
  // unscaled. The scale is added first so that it is already on the node when UpdateRoot runs.
  if (reference.x > 0.0f && reference.y > 0.0f) {
    auto* scale = node->AddComponent<ui::CanvasScale>();
    scale->scaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scale->referenceResolution = reference;
    scale->matchWidthOrHeight = match;
  }
  auto* canvas = node->AddComponent<ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->UpdateRoot();
  node->AddComponent<ui::GraphicRaycaster>();
  return node;
}

engine::Node* UiBuild::NestedCanvas(const std::string& name, engine::Node* parent, int sortingOrder, bool raycaster) {
  engine::Node* node = Rect(name, parent, UiPlace::Stretch());
  auto* canvas = node->AddComponent<ui::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  if (raycaster) node->AddComponent<ui::GraphicRaycaster>();
  return node;
}

void UiBuild::Place(engine::RectTransform& rect, const UiPlace& place) { content::TemplateParts::Place(rect, place); }

engine::Node* UiBuild::Rect(const std::string& name, engine::Node* parent, const UiPlace& place) {
  // A null parent makes a root node.
  engine::Node* node = engine::Node::CreateUI(name, parent != nullptr ? &parent->GetTransform() : nullptr);
  Place(*node->GetRectTransform(), place);
  return node;
}

ui::Image* UiBuild::Image(const std::string& name, engine::Node* parent, const UiPlace& place, engine::Color color) {
  auto* image = Rect(name, parent, place)->AddComponent<ui::Image>();
  image->SetColor(color);
  return image;
}

ui::Button* UiBuild::Button(const std::string& name, engine::Node* parent, const UiPlace& place, const std::string& text) {
  ui::Image* image = Image(name, parent, place);
  auto* button = image->GetNode().AddComponent<ui::Button>();
  button->targetGraphic = image;
  if (!text.empty()) {
    ui::Label* label = Label("Text", &image->GetNode(), UiPlace::Stretch(), text, 32.0f);
    label->SetColor(engine::Color::Black());
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    // The label is stretched over the whole button; with its raycasts off, a tap there reaches the
    // image beneath it.
    label->raycastTarget = false;
  }
  return button;
}

ui::Label* UiBuild::Label(const std::string& name, engine::Node* parent, const UiPlace& place, const std::string& text,
                          float size) {
  auto* label = Rect(name, parent, place)->AddComponent<ui::Label>();
  label->SetFontSize(size);
  label->SetText(text);
  return label;
}

ui::Toggle* UiBuild::Toggle(const std::string& name, engine::Node* parent, const UiPlace& place, ui::ToggleGroup* group) {
  ui::Image* background = Image(name, parent, place);
  auto* toggle = background->GetNode().AddComponent<ui::Toggle>();
  toggle->targetGraphic = background;
  ui::Image* check = Image("Checkmark", &background->GetNode(), UiPlace::Stretch(), engine::Color::Black());
  check->raycastTarget = false;
  toggle->graphic = check;
  // The group is set last, once the toggle has the checkmark that shows its state.
  toggle->SetGroup(group);
  return toggle;
}

}  // namespace testsupport

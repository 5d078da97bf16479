#include "content/ui/MessageBoxTemplate.h"

#include "content/ui/ButtonPalettes.h"
#include "content/ui/DialogColours.h"
#include "content/ui/MessageBoxButtonTemplate.h"
#include "content/ui/TemplateParts.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/HorizontalLayout.h"
#include "platform/ui/layout/SizeFitter.h"
#include "platform/ui/layout/VerticalLayout.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/text/Label.h"
#include "screens/dialogs/UI_MessageBox.h"

namespace content {
namespace {

template <class Layout>
engine::Node* ButtonContainer(const char* name, engine::Node& panel, float spacing) {
  engine::Node* node = TemplateParts::Rect(name, panel, UiRect::Bottom(0, 0, 48));
  auto* layout = node->AddComponent<Layout>();
  layout->spacing = spacing;
  layout->alignment = ui::TextAnchor::MiddleCenter;
  auto* fitter = node->AddComponent<ui::SizeFitter>();
  fitter->SetWidth(ui::FitMode::Preferred);
  fitter->SetHeight(ui::FitMode::Preferred);
  return node;
}

}  // namespace

engine::Template* MessageBoxTemplate::Define() {
  if (engine::Template* existing = engine::Template::Find(kName)) return existing;
  engine::Template* button = MessageBoxButtonTemplate::Define();
  return engine::Template::Define(
      kName,
      [button](engine::Node& root) {
        // Over the whole canvas: its blocker catches every tap outside the panel.
        TemplateParts::Stretch(root);
        auto* element = root.AddComponent<pages::ViewElement>();
        element->IsUnique = true;
        element->transition = pages::ViewElement::TransitionType::CanvasGroupAlpha;
        element->canvasInTime = 0.2f;
        element->canvasOutTime = 0.2f;
        root.AddComponent<ui::CanvasGroup>();
        TemplateParts::Image("Blocker", root, UiRect::Stretch(), DialogColours::kBlocker);
        engine::Node& panel = TemplateParts::Image("Panel", root, UiRect::Centre(640, 640), DialogColours::kPanel)->GetNode();
        engine::Node& titleRow = TemplateParts::Image("TitleRow", panel, UiRect::Top(640, 104), DialogColours::kTitleRow)->GetNode();
        ui::LocalizedText* title = TemplateParts::Text("Title", titleRow, UiRect::Stretch(), 44, engine::Color::White());
        ui::Image* picture = TemplateParts::Image("Picture", panel, UiRect::Centre(150, 150, 0, 150), engine::Color::White());
        picture->SetPreserveAspect(true);
        picture->GetNode().SetActive(false);
        ui::LocalizedText* text = TemplateParts::Text("Content", panel, UiRect::Centre(560, 220, 0, 10), 32, DialogColours::kText);
        text->GetComponent<ui::Label>()->SetHorizontalWrap(ui::HorizontalWrap::Wrap);
        engine::Node* row = ButtonContainer<ui::HorizontalLayout>("Row", panel, 28);
        engine::Node* column = ButtonContainer<ui::VerticalLayout>("Column", panel, 18);

        auto* box = root.AddComponent<screens::UI_MessageBox>();
        box->image = picture;
        box->btnTemplate = button->Root().GetComponent<pages::ViewElement>();
        box->btnHroizonContainer = &row->GetTransform();
        box->btnVerticalContainer = &column->GetTransform();
        box->titleLocalize = title;
        box->contentLocalize = text;
        box->btnPalette = {ButtonPalettes::Find(ButtonPalettes::kOrange), ButtonPalettes::Find(ButtonPalettes::kBlue),
                           ButtonPalettes::Find(ButtonPalettes::kPink)};
      },
      true);
}

}  // namespace content

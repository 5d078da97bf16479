#include "content/ui/TutorialTemplate.h"

#include "content/ui/ButtonPalettes.h"
#include "content/ui/DialogColours.h"
#include "content/ui/TemplateParts.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/layout/HorizontalLayout.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/SizeFitter.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/video/VideoPlayer.h"
#include "screens/dialogs/UI_Tutorial.h"

namespace content {
namespace {

constexpr float kDot = 28.0f;

// A nested element holding one button, shown and left by the tutorial itself.
pages::ViewElement* StepButton(const char* name, engine::Node& panel, const char* palette, const char* term, ui::Button*& button) {
  engine::Node* node = TemplateParts::Rect(name, panel, UiRect::Bottom(300, 100, 56));
  auto* element = node->AddComponent<pages::ViewElement>();
  element->transition = pages::ViewElement::TransitionType::ActiveSwitch;
  button = TemplateParts::Button(*node, {300, 100}, ButtonPalettes::Find(palette), term).button;
  return element;
}

ui::Toggle* Dot(engine::Node& row) {
  ui::Image* back = TemplateParts::Image("Dot", row, UiRect::Centre(kDot, kDot), DialogColours::kDotOff);
  back->raycastTarget = false;
  auto* layout = back->GetNode().AddComponent<ui::LayoutElement>();
  layout->SetPreferredWidth(kDot);
  layout->SetPreferredHeight(kDot);
  ui::Image* on = TemplateParts::Image("On", back->GetNode(), UiRect::Stretch(), DialogColours::kDotOn);
  on->raycastTarget = false;
  auto* toggle = back->GetNode().AddComponent<ui::Toggle>();
  toggle->transition = ui::Transition::None;
  toggle->SetInteractable(false);
  toggle->graphic = on;
  back->GetNode().SetActive(false);
  return toggle;
}

}  // namespace

engine::Template* TutorialTemplate::Define() {
  if (engine::Template* existing = engine::Template::Find(kName)) return existing;
  ButtonPalettes::Register();
  return engine::Template::Define(
      kName,
      [](engine::Node& root) {
        // Over the whole canvas: its blocker catches every tap outside the panel.
        TemplateParts::Stretch(root);
        auto* element = root.AddComponent<pages::ViewElement>();
        element->IsUnique = true;
        element->transition = pages::ViewElement::TransitionType::CanvasGroupAlpha;
        root.AddComponent<ui::CanvasGroup>();
        TemplateParts::Image("Blocker", root, UiRect::Stretch(), DialogColours::kBlocker);
        engine::Node& panel = TemplateParts::Image("Panel", root, UiRect::Centre(660, 1040), DialogColours::kPanel)->GetNode();
        ui::LocalizedText* title = TemplateParts::Text("Title", panel, UiRect::Top(600, 110, 24), 52, DialogColours::kText);
        ui::Image* picture = TemplateParts::Image("Picture", panel, UiRect::Centre(560, 420, 0, 150), DialogColours::kPicture);
        ui::Image* loading = TemplateParts::Image("Loading", panel, UiRect::Centre(84, 84, 0, 150), DialogColours::kTitleRow);
        loading->SetEnabled(false);
        engine::Node* videoNode = TemplateParts::Rect("Video", panel, UiRect::Centre(560, 420, 0, 150));
        auto* video = videoNode->AddComponent<ui::RawImage>();
        video->SetEnabled(false);
        auto* player = videoNode->AddComponent<ui::VideoPlayer>();
        ui::LocalizedText* tip = TemplateParts::Text("Tip", panel, UiRect::Centre(580, 200, 0, -170), 34, DialogColours::kText);
        tip->GetComponent<ui::Label>()->SetHorizontalWrap(ui::HorizontalWrap::Wrap);
        engine::Node* dots = TemplateParts::Rect("Dots", panel, UiRect::Bottom(0, 0, 200));
        auto* dotLayout = dots->AddComponent<ui::HorizontalLayout>();
        dotLayout->spacing = 18;
        dotLayout->alignment = ui::TextAnchor::MiddleCenter;
        auto* fitter = dots->AddComponent<ui::SizeFitter>();
        fitter->SetWidth(ui::FitMode::Preferred);
        fitter->SetHeight(ui::FitMode::Preferred);
        ui::Toggle* dot = Dot(*dots);

        auto* tutorial = root.AddComponent<screens::UI_Tutorial>();
        ui::Button* next = nullptr;
        ui::Button* finish = nullptr;
        tutorial->nextBtnViewElement = StepButton("Next", panel, ButtonPalettes::kBlue, "Tutorial/Next", next);
        tutorial->finishBtnViewElement = StepButton("Finish", panel, ButtonPalettes::kOrange, "Tutorial/Finish", finish);
        tutorial->nextBtn = next;
        tutorial->finishBtn = finish;
        tutorial->image = picture;
        tutorial->loadingImage = loading;
        tutorial->videoImage = video;
        tutorial->titleText = title;
        tutorial->tipText = tip;
        tutorial->videoPlayer = player;
        tutorial->DotTemplate = dot;
        tutorial->dotRoot = &dots->GetTransform();
      },
      true);
}

}  // namespace content

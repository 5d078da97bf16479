#include "screens/dialogs/UI_MessageBox.h"

#include <cmath>
#include <utility>

#include "pages/controller/ViewController.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/localization/Localization.h"
#include "screens/widgets/LocalizeExtensions.h"
#include "screens/widgets/UI_BtnVisualControl.h"
#include "utility/time/GlobalTimer.h"

namespace screens {
namespace {

std::string WithTime(std::string text, const std::string& time) {
  const std::string mark = "{[time]}";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + time.size())) {
    text.replace(at, mark.size(), time);
  }
  return text;
}

}  // namespace

UI_MessageBox::UI_MessageBox(const UI_MessageBox& other)
    : engine::Cloneable<UI_MessageBox, ui::UiBehaviour>(other),
      pages::IViewElementInjectable(other),
      pages::IViewElementLifeCycle(other),
      image(other.image),
      btnTemplate(other.btnTemplate),
      btnHroizonContainer(other.btnHroizonContainer),
      btnVerticalContainer(other.btnVerticalContainer),
      titleLocalize(other.titleLocalize),
      contentLocalize(other.contentLocalize),
      btnPalette(other.btnPalette) {}

void UI_MessageBox::Show(const std::string& title, const std::string& content, std::vector<BtnWrapper> btns,
                         std::shared_ptr<render::Sprite> sprite, BtnLayout layout, std::function<void()> OnAutoClose,
                         bool CloseOnAnyBtnClick) {
  pages::ViewController* controller = pages::ViewController::Instance();
  if (controller == nullptr) {
    engine::Log::Error("UI_MessageBox.Show: there is no page controller");
    return;
  }
  UI_MessageBox* box = controller->GetInjectionInstance<UI_MessageBox>();
  if (box == nullptr) return;
  // A leaving box refuses the show: store nothing, so its last buttons stay as they are.
  if (controller->IsOverPageLive(kPage, true) && !controller->IsOverPageLive(kPage, false)) {
    engine::Log::Warning(kLeavingWarning, box);
    return;
  }
  box->Init();
  box->SetText(title, content);
  box->btns = std::move(btns);
  box->OnAutoClose = std::move(OnAutoClose);
  box->layout = layout;
  box->closeOnAnyBtnClick = CloseOnAnyBtnClick;
  if (ui::Image* picture = box->image.Get()) {
    picture->GetNode().SetActive(sprite != nullptr);
    picture->SetSprite(std::move(sprite));
  }
  controller->ShowOverlayViewPage(kPage, true);
}

void UI_MessageBox::Close() {
  if (pages::ViewController* controller = pages::ViewController::Instance()) {
    controller->LeaveOverlayViewPage(kPage, kCloseTweenTime);
  }
}

void UI_MessageBox::Init() {
  if (isInit) return;
  viewElementPool = std::make_unique<pages::ViewElementRequestedPool>(btnTemplate.Get(), [](pages::ViewElement& element) {
    auto* linker = element.GetComponent<ReferenceLinker>();
    ui::Button* button = linker != nullptr ? linker->Get<ui::Button>("Button") : nullptr;
    if (button != nullptr) button->onClick.RemoveAllListeners();
  });
  isInit = true;
}

void UI_MessageBox::SetText(const std::string& title, const std::string& content) {
  if (ui::LocalizedText* t = titleLocalize.Get()) {
    if (engine::Node* row = t->GetNode().Parent()) row->SetActive(!title.empty());
    LocalizeExtensions::SetText(*t, title);
  }
  if (ui::LocalizedText* c = contentLocalize.Get()) LocalizeExtensions::SetText(*c, content);
}

UI_BtnVisualControlPalette* UI_MessageBox::PaletteFor(BtnColor color) const {
  const auto index = static_cast<std::size_t>(color);
  if (btnPalette.empty()) return nullptr;
  return btnPalette[index < btnPalette.size() ? index : 0].Get();
}

ReferenceLinker* UI_MessageBox::RequestButton(engine::Transform* container, const std::function<void()>& onClick) {
  pages::ViewElement* element = viewElementPool->Request(container);
  if (element == nullptr) return nullptr;
  auto* linker = element->GetComponent<ReferenceLinker>();
  if (linker == nullptr) {
    engine::Log::Error("The message box button has no ReferenceLinker", element);
    return nullptr;
  }
  if (ui::Button* button = linker->Get<ui::Button>("Button")) {
    const bool close = closeOnAnyBtnClick;
    button->onClick.AddListener([onClick, close] {
      if (onClick) onClick();
      if (close) Close();
    });
  }
  btnLinkers.emplace_back(linker);
  return linker;
}

void UI_MessageBox::OnStartShow() {
  if (!isInit) return;
  // A replay while open: the buttons of the last show go back first, with their actions.
  viewElementPool->RecoveryAll();
  btnLinkers.clear();
  AutoCloseRoutine.Stop();
  engine::Transform* container = nullptr;
  if (engine::Transform* row = btnHroizonContainer.Get()) row->GetNode().SetActive(layout == BtnLayout::Horizon);
  container = layout == BtnLayout::Horizon ? btnHroizonContainer.Get() : btnVerticalContainer.Get();
  for (const BtnWrapper& wrapper : btns) {
    ReferenceLinker* linker = RequestButton(container, wrapper.OnClick);
    if (linker == nullptr) continue;
    if (auto* text = linker->Get<ui::LocalizedText>("Text")) LocalizeExtensions::SetText(*text, wrapper.text);
    if (auto* button = linker->Get<ui::Button>("Button")) button->SetInteractable(wrapper.interactable);
    if (auto* control = linker->GetComponent<UI_BtnVisualControl>()) control->SetPalette(PaletteFor(wrapper.color));
  }
  if (OnAutoClose) {
    ReferenceLinker* linker = RequestButton(container, OnAutoClose);
    if (linker != nullptr) {
      // A pooled element keeps its last state: the self-pressing button must be pressable.
      auto* button = linker->Get<ui::Button>("Button");
      if (button != nullptr) button->SetInteractable(true);
      if (auto* control = linker->GetComponent<UI_BtnVisualControl>()) control->SetPalette(PaletteFor(BtnColor::Orange));
      AutoCloseRoutine = StartRoutine(AutoClose(linker->Get<ui::LocalizedText>("Text"), button));
    }
  }
  if (engine::RectTransform* rect = Rect()) ui::LayoutRebuilder::MarkForRebuild(*rect);
}

void UI_MessageBox::OnBeforeLeave() {
  AutoCloseRoutine.Stop();
  if (isInit) viewElementPool->RecoveryAll();
  btnLinkers.clear();
}

engine::Routine UI_MessageBox::AutoClose(engine::Ref<ui::LocalizedText> text, engine::Ref<ui::Button> button) {
  auto show = [&text](const std::string& time) {
    if (ui::LocalizedText* t = text.Get()) LocalizeExtensions::SetText(*t, WithTime(ui::Localization::Current().Translate(kAutoCloseTerm), time));
  };
  float left = autoLeaveTime;
  while (left > 0.0f) {
    left -= utility::GlobalTimer::deltaTime();
    // Cut towards zero, as the last step below zero still reads 1.
    show(std::to_string(static_cast<int>(left) + 1));
    co_await engine::NextFrame{};
  }
  show("0");
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  AutoCloseRoutine = {};
  if (ui::Button* b = button.Get()) b->Submit();
}

}  // namespace screens

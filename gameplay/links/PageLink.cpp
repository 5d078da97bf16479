#include "gameplay/links/PageLink.h"

#include "pages/asset/ViewState.h"
#include "pages/changer/OverlayPageChanger.h"
#include "pages/controller/ViewController.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/joystick/VariableJoystick.h"
#include "platform/ui/text/Label.h"

namespace gameplay {

engine::Routine PageLink::ShowOverlay(std::string name) {
  if (!pages_.Usable(name)) co_return;
  const engine::RoutineHandle shown = pages::ViewControllerBase::OverlayPageChanger()->SetPage(name).Show();
  co_await shown.Join();
}

engine::Routine PageLink::LeaveOverlay(std::string name) {
  if (!pages_.Usable(name)) co_return;
  const engine::RoutineHandle left =
      pages::ViewControllerBase::OverlayPageChanger()->SetPage(name).SetWaitPreviousPageFinish(true).Leave();
  co_await left.Join();
}

void PageLink::LeaveOverlayNoWait(std::string name) {
  if (pages_.Usable(name)) pages::ViewControllerBase::OverlayPageChanger()->SetPage(name).Leave();
}

ui::Label* PageLink::FindElementText(const std::string& page, const std::string& element) {
  pages::ViewController* controller = pages::ViewController::Instance();
  if (controller == nullptr) return nullptr;
  try {
    pages::ViewElement* found = controller->GetViewPageElementByName(page, element);
    return found != nullptr ? found->GetComponentInChildren<ui::Label>() : nullptr;
  } catch (const engine::Error&) {
    return nullptr;
  }
}

joystick::VariableJoystick* PageLink::FindJoystick() {
  pages::ViewController* controller = pages::ViewController::Instance();
  if (controller == nullptr) return nullptr;
  for (const auto& [type, component] : controller->injectionDictionary()) {
    if (auto* stick = dynamic_cast<joystick::VariableJoystick*>(component.Get())) return stick;
  }
  for (pages::ViewElement* element : controller->currentLiveElements()) {
    if (auto* stick = element->GetComponentInChildren<joystick::VariableJoystick>()) return stick;
  }
  return nullptr;
}

void PageLink::Follow() {
  pages::ViewController* controller = pages::ViewController::Instance();
  if (controller == followed_.Get()) return;
  followed_ = engine::Ref<pages::ViewController>(controller);
  viewState_ = {};
  if (controller == nullptr) return;
  viewState_ = engine::ScopedConnection(controller->OnViewStateChange.Connect(
      [this](pages::ViewControllerBase& /*sender*/, const pages::ViewStateEventArgs& args) {
        const std::string name = args.currentViewState != nullptr ? args.currentViewState->name : std::string();
        ViewStateChanged().Raise(name);
      }));
}

}  // namespace gameplay

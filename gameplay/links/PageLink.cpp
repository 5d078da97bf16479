#include "gameplay/links/PageLink.h"

#include "pages/asset/ViewState.h"
#include "pages/changer/FullPageChanger.h"
#include "pages/changer/OverlayPageChanger.h"
#include "pages/controller/PageSystemLog.h"
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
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
  // As the registry does: a stick on the root of a live element.
  for (pages::ViewElement* element : controller->currentLiveElements()) {
    if (auto* stick = element->GetComponent<joystick::VariableJoystick>(); stick != nullptr && stick->IsActiveAndEnabled()) {
      return stick;
    }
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

// --- the match's page operations

void PageLink::WarnOnce(const std::string& what) {
  if (warned_.insert(what).second) pages::PageSystemLog::LogWarning("The page asset has no " + what + ".");
}

bool PageLink::FullPageUsable(const std::string& name) {
  pages::ViewController* controller = pages::ViewController::Instance();
  if (controller == nullptr) return false;
  if (controller->IsViewPageExsit(name)) return true;
  WarnOnce("page " + name);
  return false;
}

engine::Routine PageLink::ChangePage(std::string name) {
  if (!FullPageUsable(name)) co_return;
  const engine::RoutineHandle changed = pages::ViewControllerBase::FullPageChanger()->SetPage(name).Show();
  co_await changed.Join();
}

void PageLink::StartChangePage(std::string name) {
  if (!FullPageUsable(name)) return;
  pages::ViewControllerBase::FullPageChanger()->SetPage(name).Show();
}

bool PageLink::IsChangingPage() {
  pages::ViewController* controller = pages::ViewController::Instance();
  return controller != nullptr && controller->IsPageTransition();
}

void PageLink::SetBreakPoint(std::string name) {
  if (pages::ViewController* controller = pages::ViewController::Instance()) controller->SetBreakPoint(name);
}

void PageLink::RemoveBreakPoint(std::string name) {
  if (pages::ViewController* controller = pages::ViewController::Instance()) controller->RemoveBreakPoint(name);
}

pages::ViewElement* PageLink::Element(const std::string& page, const std::string& element) {
  pages::ViewController* controller = pages::ViewController::Instance();
  if (controller == nullptr) return nullptr;
  pages::ViewElement* found = nullptr;
  try {
    found = controller->GetViewPageElementByName(page, element);
    if (found == nullptr) found = controller->GetViewStateElementByName(page, element);
  } catch (const engine::Error&) {
    found = nullptr;
  }
  if (found == nullptr) WarnOnce("element " + element + " on " + page);
  return found;
}

void PageLink::ShowElement(std::string page, std::string element) {
  if (pages::ViewElement* found = Element(page, element)) found->OnShow(true);
}

void PageLink::LeaveElement(std::string page, std::string element) {
  if (pages::ViewElement* found = Element(page, element)) found->OnLeave(true, false);
}

engine::Transform* PageLink::Linked(const std::string& page, const std::string& element, const std::string& key) {
  pages::ViewElement* found = Element(page, element);
  if (found == nullptr) return nullptr;
  engine::Transform* linked = key.empty() ? &found->GetTransform() : found->GetTransform().Find(key);
  if (linked == nullptr) WarnOnce("link " + key + " in " + element);
  return linked;
}

ui::Label* PageLink::FindLinkedLabel(std::string page, std::string element, std::string key) {
  engine::Transform* linked = Linked(page, element, key);
  return linked != nullptr ? linked->GetNode().GetComponent<ui::Label>() : nullptr;
}

engine::RectTransform* PageLink::FindLinkedRect(std::string page, std::string element, std::string key) {
  return dynamic_cast<engine::RectTransform*>(Linked(page, element, key));
}

void PageLink::LeaveAllOverlays() {
  if (pages::ViewController* controller = pages::ViewController::Instance()) controller->TryLeaveAllOverlayPage();
}

// --- end of the match's page operations

}  // namespace gameplay

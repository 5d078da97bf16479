#include "pages/controller/ViewControllerBase.h"

#include "pages/controller/PageSystemUtilitys.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/canvas/Canvas.h"

namespace pages {
namespace {

struct BaseStatics {
  float minimumTimeInterval = 0.2f;
  engine::Ref<ViewControllerBase> instance;
  std::vector<std::string> viewStatesNames;
};

const engine::EngineLocal<BaseStatics> gStatics;

}  // namespace

float& ViewControllerBase::minimumTimeInterval() { return gStatics.Get().minimumTimeInterval; }
ViewControllerBase* ViewControllerBase::_incance() { return gStatics.Get().instance.Get(); }
std::vector<std::string>& ViewControllerBase::viewStatesNames() { return gStatics.Get().viewStatesNames; }

ViewControllerBase::ViewControllerBase()
    : unhandledExceptionCallback([](std::exception_ptr failure) { engine::Log::Exception(failure); }),
      lastViewPage(&emptyPage_),
      currentViewPage(&emptyPage_),
      lastViewState(&emptyState_),
      currentViewState(&emptyState_) {}

ViewControllerBase::ViewControllerBase(const ViewControllerBase& other)
    : Behaviour(other),
      IViewController(other),
      unhandledExceptionCallback(other.unhandledExceptionCallback),
      lastViewPage(&emptyPage_),
      currentViewPage(&emptyPage_),
      lastViewState(&emptyState_),
      currentViewState(&emptyState_) {}

ViewControllerBase::~ViewControllerBase() = default;

void ViewControllerBase::OnCreate() {
  ViewElement::Shared& shared = ViewElement::shared();
  shared.viewController = this;
  microRoutine_ = std::make_unique<MicroRoutine>([this](std::exception_ptr failure) {
    if (unhandledExceptionCallback) unhandledExceptionCallback(failure);
  });
  shared.microRoutine = microRoutine_.get();
  gStatics.Get().instance = this;
}

void ViewControllerBase::OnDestroyed() {
  ViewElement::Shared& shared = ViewElement::shared();
  if (shared.microRoutine == microRoutine_.get()) shared.microRoutine = nullptr;
}

PlatformOption ViewControllerBase::platform() { return PageSystemUtilitys::SetupPlatformDefine(); }

engine::Routine ViewControllerBase::ShowOverlayViewPageBase(ViewPage*, bool, Callback, Callback, Callback, bool) {
  co_await engine::NextFrame{};
}

engine::Routine ViewControllerBase::LeaveOverlayViewPageBase(OverlayPageStatus*, float, Callback, bool, bool, bool) {
  co_await engine::NextFrame{};
}

engine::Routine ViewControllerBase::ChangePageBase(const std::string&, Callback, Callback, Callback, bool) {
  co_await engine::NextFrame{};
}

ui::Canvas* ViewControllerBase::GetCanvas() {
  if (ui::Canvas* canvas = GetComponent<ui::Canvas>()) return canvas;
  return GetComponentInChildren<ui::Canvas>(true);
}

void ViewControllerBase::InvokeOnViewStateChange(const ViewStateEventArgs& args) {
  if (OnViewStateChange.HasSubscribers()) OnViewStateChange.Raise(*this, args);
}
void ViewControllerBase::InvokeOnViewPageChange(const ViewPageEventArgs& args) {
  if (OnViewPageChange.HasSubscribers()) OnViewPageChange.Raise(*this, args);
}
void ViewControllerBase::InvokeOnViewPageChangeStart(const ViewPageTrisitionEventArgs& args) {
  if (OnViewPageChangeStart.HasSubscribers()) OnViewPageChangeStart.Raise(*this, args);
}
void ViewControllerBase::InvokeOnViewPageChangeEnd(const ViewPageEventArgs& args) {
  if (OnViewPageChangeEnd.HasSubscribers()) OnViewPageChangeEnd.Raise(*this, args);
}
void ViewControllerBase::InvokeOnOverlayPageShow(const ViewPageEventArgs& args) {
  if (OnOverlayPageShow.HasSubscribers()) OnOverlayPageShow.Raise(*this, args);
}
void ViewControllerBase::InvokeOnOverlayPageLeave(const ViewPageEventArgs& args) {
  if (OnOverlayPageLeave.HasSubscribers()) OnOverlayPageLeave.Raise(*this, args);
}

}  // namespace pages

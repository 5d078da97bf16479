#include "pages/controller/ViewControllerBase.h"

#include "pages/changer/FullPageChanger.h"
#include "pages/changer/OverlayPageChanger.h"
#include "pages/controller/PageSystemUtilitys.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/canvas/Canvas.h"

namespace pages {
namespace {

struct BaseStatics {
  float minimumTimeInterval = 0.2f;
  engine::Ref<ViewControllerBase> instance;
  std::vector<std::string> viewStatesNames;
  std::deque<std::shared_ptr<FullPageChanger>> fullPageChangerPool;
  std::deque<std::shared_ptr<OverlayPageChanger>> overlayPageChangerPool;
};

template <class Changer>
std::shared_ptr<Changer> TakeChanger(std::deque<std::shared_ptr<Changer>>& queue) {
  while (!queue.empty()) {
    std::shared_ptr<Changer> changer = std::move(queue.front());
    queue.pop_front();
    if (changer) {
      changer->Reset();
      return changer;
    }
  }
  return Changer::Make();
}

const engine::EngineLocal<BaseStatics> gStatics;

}  // namespace

float& ViewControllerBase::minimumTimeInterval() { return gStatics.Get().minimumTimeInterval; }
ViewControllerBase* ViewControllerBase::_incance() { return gStatics.Get().instance.Get(); }
std::vector<std::string>& ViewControllerBase::viewStatesNames() { return gStatics.Get().viewStatesNames; }

std::deque<std::shared_ptr<FullPageChanger>>& ViewControllerBase::fullPageChangerPool() {
  return gStatics.Get().fullPageChangerPool;
}
std::deque<std::shared_ptr<OverlayPageChanger>>& ViewControllerBase::overlayPageChangerPool() {
  return gStatics.Get().overlayPageChangerPool;
}
std::shared_ptr<FullPageChanger> ViewControllerBase::FullPageChanger() { return TakeChanger(fullPageChangerPool()); }
std::shared_ptr<OverlayPageChanger> ViewControllerBase::OverlayPageChanger() { return TakeChanger(overlayPageChangerPool()); }

void ViewControllerBase::CheckTimeProtect() {
  const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  if (now - lastMethodTime > minimumTimeInterval()) lastMethodTime = now;
}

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

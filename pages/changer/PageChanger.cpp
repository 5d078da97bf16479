#include "pages/changer/PageChanger.h"

#include "pages/changer/FullPageChanger.h"
#include "pages/changer/OverlayPageChanger.h"
#include "pages/controller/ViewControllerBase.h"
#include "platform/engine/core/Error.h"

namespace pages {

ViewControllerBase* PageChanger::_viewController() { return ViewControllerBase::_incance(); }

PageChanger& PageChanger::Reset() {
  _OnStart = nullptr;
  _OnChanged = nullptr;
  _OnComplete = nullptr;
  defaultCompletion_ = true;
  _targetPage.clear();
  _ignoreTimeScale = true;
  _waitPreviousPageFinish = false;
  return *this;
}

PageChanger::Callback PageChanger::CompletionForRequest() {
  if (!defaultCompletion_) return _OnComplete;
  std::shared_ptr<PageChanger> self = shared_from_this();
  return [self] { self->ReturnToPool(); };
}

utility::WaitForStandardYieldInstruction PageChanger::WaitFor(const engine::RoutineHandle& handle) {
  if (ViewControllerBase* controller = _viewController()) return utility::WaitForStandardYieldInstruction(*controller, handle);
  return utility::WaitForStandardYieldInstruction(handle);
}

utility::WaitForStandardYieldInstruction PageChanger::Show(bool /*wait*/) { return WaitFor(_Show()); }

namespace {

// Changers are made only through Make, so that shared_from_this always works.
template <class Changer>
struct Constructible : Changer {};

}  // namespace

std::shared_ptr<FullPageChanger> FullPageChanger::Make() {
  auto changer = std::make_shared<Constructible<FullPageChanger>>();
  changer->Reset();
  return changer;
}

FullPageChanger& FullPageChanger::Reset() {
  PageChanger::Reset();
  return *this;
}

engine::RoutineHandle FullPageChanger::_Show() {
  ViewControllerBase* controller = _viewController();
  if (controller == nullptr) return {};
  return controller->ChangePage(_targetPage, _OnStart, _OnChanged, CompletionForRequest(), _waitPreviousPageFinish,
                                _ignoreTimeScale);
}

void FullPageChanger::ReturnToPool() {
  Reset();
  ViewControllerBase::fullPageChangerPool().push_back(std::static_pointer_cast<FullPageChanger>(shared_from_this()));
}

std::shared_ptr<OverlayPageChanger> OverlayPageChanger::Make() {
  auto changer = std::make_shared<Constructible<OverlayPageChanger>>();
  changer->Reset();
  return changer;
}

OverlayPageChanger& OverlayPageChanger::OnChanged(Callback) {
  throw engine::Error("Overpage doesn't have callback of OnChanged.");
}

OverlayPageChanger& OverlayPageChanger::Reset() {
  PageChanger::Reset();
  _replayWhileSamePage = false;
  _ignoreTransition = false;
  _tweenTime = kDefaultTweenTime;
  return *this;
}

engine::RoutineHandle OverlayPageChanger::_Show() {
  ViewControllerBase* controller = _viewController();
  if (controller == nullptr) return {};
  return controller->ShowOverlayViewPage(_targetPage, _replayWhileSamePage, _OnStart, _OnChanged, CompletionForRequest(),
                                         _ignoreTimeScale);
}

engine::RoutineHandle OverlayPageChanger::Leave() {
  ViewControllerBase* controller = _viewController();
  if (controller == nullptr) return {};
  return controller->LeaveOverlayViewPage(_targetPage, _tweenTime, CompletionForRequest(), _ignoreTransition,
                                          _ignoreTimeScale, _waitPreviousPageFinish);
}

utility::WaitForStandardYieldInstruction OverlayPageChanger::Leave(bool /*wait*/) { return WaitFor(Leave()); }

void OverlayPageChanger::ReturnToPool() {
  Reset();
  ViewControllerBase::overlayPageChangerPool().push_back(std::static_pointer_cast<OverlayPageChanger>(shared_from_this()));
}

}  // namespace pages

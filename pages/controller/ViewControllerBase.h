#pragma once
// The page controller's base: the shared controller of the framework, the after-frame runner, the page
// and state tables, the current, next and last pages and states, and the change events.
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pages/asset/ViewPage.h"
#include "pages/asset/ViewState.h"
#include "pages/controller/IViewController.h"
#include "pages/controller/ViewControllerEvent.h"
#include "pages/controller/ViewPageEventArgs.h"
#include "pages/routine/MicroRoutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"

namespace ui {
class Canvas;
}

namespace pages {

class FullPageChanger;
class OverlayPageChanger;

class ViewControllerBase : public engine::Behaviour, public IViewController {
 public:
  // Per engine: 0.2 until the controller's creation sets it from the asset.
  static float& minimumTimeInterval();
  // Per engine: the controller the page changers use.
  static ViewControllerBase* _incance();
  static std::vector<std::string>& viewStatesNames();
  // Per engine: the oldest changer of its queue, reset, or a new one.
  static std::shared_ptr<pages::FullPageChanger> FullPageChanger();
  static std::shared_ptr<pages::OverlayPageChanger> OverlayPageChanger();
  static std::deque<std::shared_ptr<pages::FullPageChanger>>& fullPageChangerPool();
  static std::deque<std::shared_ptr<pages::OverlayPageChanger>>& overlayPageChangerPool();

  ViewControllerBase();
  // Settings only; a copy builds its own tables.
  ViewControllerBase(const ViewControllerBase& other);
  ~ViewControllerBase() override;

  float lastMethodTime = 0.0f;
  std::function<void(std::exception_ptr)> unhandledExceptionCallback;
  MicroRoutine& microRoutine() { return *microRoutine_; }

  std::unordered_map<std::string, ViewPage*> viewPages;
  std::unordered_map<std::string, ViewState*> viewStates;
  ViewPage* lastViewPage;
  ViewPage* currentViewPage;
  ViewPage* nextViewPage = nullptr;
  ViewState* lastViewState;
  ViewState* currentViewState;
  ViewState* nextViewState = nullptr;
  engine::RoutineHandle ChangePageToRoutine;

  // A full-page change is recorded: from the request until its end step.
  bool IsPageTransition() const { return changeStarting_ || ChangePageToRoutine.Running(); }
  // Records the request time; never refuses.
  void CheckTimeProtect();

  ViewControllerEvent<ViewStateEventArgs> OnViewStateChange;
  ViewControllerEvent<ViewPageEventArgs> OnViewPageChange;
  ViewControllerEvent<ViewPageTrisitionEventArgs> OnViewPageChangeStart;
  ViewControllerEvent<ViewPageEventArgs> OnViewPageChangeEnd;
  ViewControllerEvent<ViewPageEventArgs> OnOverlayPageShow;
  ViewControllerEvent<ViewPageEventArgs> OnOverlayPageLeave;

  // IViewController: the base's operations are placeholders with one idle step.
  PlatformOption platform() override;
  bool IsOverlayTransition() override { return false; }
  engine::Routine ShowOverlayViewPageBase(ViewPage* viewPage, bool RePlayOnShowWhileSamePage, Callback OnStart,
                                          Callback OnChanged, Callback OnComplete, bool ignoreTimeScale) override;
  engine::Routine LeaveOverlayViewPageBase(OverlayPageStatus* overlayPageStatus, float tweenTimeIfNeed, Callback OnComplete,
                                           bool ignoreTransition, bool ignoreTimeScale, bool waitForShowFinish) override;
  engine::Routine ChangePageBase(const std::string& viewPageName, Callback OnStart, Callback OnChanged, Callback OnComplete,
                                 bool ignoreTimeScale) override;
  void TryLeaveAllOverlayPage() override {}
  bool HasOverlayPageLive() override { return false; }
  bool IsOverPageLive(const std::string& /*key*/) override { return false; }
  std::vector<std::string> GetCurrentOverpageNames() override { return {}; }

  // The canvas on the own node, else one in its children.
  virtual ui::Canvas* GetCanvas();
  virtual bool IsViewPageExsit(const std::string& viewPageName) = 0;

  // Each raises its event when it has subscribers.
  virtual void InvokeOnViewStateChange(const ViewStateEventArgs& args);
  virtual void InvokeOnViewPageChange(const ViewPageEventArgs& args);
  virtual void InvokeOnViewPageChangeStart(const ViewPageTrisitionEventArgs& args);
  virtual void InvokeOnViewPageChangeEnd(const ViewPageEventArgs& args);
  virtual void InvokeOnOverlayPageShow(const ViewPageEventArgs& args);
  virtual void InvokeOnOverlayPageLeave(const ViewPageEventArgs& args);

 protected:
  // Set while a change request starts its routine, so the guard holds before the first step.
  bool changeStarting_ = false;
  // Base set-up of the creation hook: the shared controller of the elements, the runner.
  void OnCreate() override;
  // Elements of this engine no longer reach the runner, which goes with the controller.
  void OnDestroyed() override;

 private:
  std::unique_ptr<MicroRoutine> microRoutine_;
  ViewPage emptyPage_;
  ViewState emptyState_;
};

}  // namespace pages

#pragma once
// What the page changers and screens ask of the page controller: the platform, overlay pages and the
// full-page change.
#include <functional>
#include <string>
#include <vector>

#include "pages/asset/PlatformOption.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"

namespace pages {

struct ViewPage;
struct OverlayPageStatus;

class IViewController {
 public:
  using Callback = std::function<void()>;

  virtual ~IViewController() = default;

  virtual PlatformOption platform() = 0;
  virtual bool IsOverlayTransition() = 0;
  virtual engine::RoutineHandle ShowOverlayViewPage(const std::string& viewPageName, bool RePlayOnShowWhileSamePage = false,
                                                    Callback OnStart = {}, Callback OnChanged = {}, Callback OnComplete = {},
                                                    bool ignoreTimeScale = false) = 0;
  virtual engine::Routine ShowOverlayViewPageBase(ViewPage* viewPage, bool RePlayOnShowWhileSamePage, Callback OnStart,
                                                  Callback OnChanged, Callback OnComplete, bool ignoreTimeScale) = 0;
  virtual engine::RoutineHandle LeaveOverlayViewPage(const std::string& viewPageName, float tweenTimeIfNeed = 0.4f,
                                                     Callback OnComplete = {}, bool ignoreTransition = false,
                                                     bool ignoreTimeScale = false, bool waitForShowFinish = false) = 0;
  virtual engine::Routine LeaveOverlayViewPageBase(OverlayPageStatus* overlayPageStatus, float tweenTimeIfNeed,
                                                   Callback OnComplete, bool ignoreTransition, bool ignoreTimeScale,
                                                   bool waitForShowFinish) = 0;
  virtual engine::RoutineHandle ChangePage(const std::string& targetViewPageName, Callback OnStart = {},
                                           Callback OnChanged = {}, Callback OnComplete = {},
                                           bool AutoWaitPreviousPageFinish = false, bool ignoreTimeScale = false) = 0;
  virtual engine::Routine ChangePageBase(const std::string& viewPageName, Callback OnStart, Callback OnChanged,
                                         Callback OnComplete, bool ignoreTimeScale) = 0;
  virtual void TryLeaveAllOverlayPage() = 0;
  virtual bool HasOverlayPageLive() = 0;
  virtual bool IsOverPageLive(const std::string& key) = 0;
  virtual std::vector<std::string> GetCurrentOverpageNames() = 0;
};

}  // namespace pages

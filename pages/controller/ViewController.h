#pragma once
// The one page controller: at creation it builds the root canvas and the element pools; before the
// first frame the page and state tables, one instance of every unique element and the registry of UI
// components by exact type. It serves the lookups of live elements, the break points and, after each
// frame, one pass of its routine runner.
#include <map>
#include <memory>
#include <utility>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "pages/asset/PageSystemSaveData.h"
#include "pages/controller/PageSystemLog.h"
#include "pages/controller/ViewControllerBase.h"
#include "pages/overlay/OverlayPageStatus.h"
#include "platform/engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace pages {

class ViewElement;
class ViewElementPool;
class ViewElementRuntimePool;

class ViewController : public engine::Cloneable<ViewController, ViewControllerBase> {
 public:
  static constexpr const char* kNotRegistered =
      "Target type cannot been found, are you sure your ViewElement which attach target Component is unique?";

  // The current engine's controller, or null.
  static ViewController* Instance();
  static ViewElementRuntimePool* runtimePool();
  // Per engine: 1 until set at creation.
  static float& maxClampTime();

  ViewController() = default;
  ViewController(const ViewController& other) : Cloneable(other), pageSystemSaveData(other.pageSystemSaveData) {}

  // The loaded asset; the controller works on its own clone of it.
  engine::Ref<PageSystemSaveData> pageSystemSaveData;

  PageSystemSaveData* runtimeSaveData() const { return runtimeSaveData_.Get(); }
  ViewElementPool* viewElementPool() const;
  engine::Transform* transformCache() const;
  engine::Transform* rootCanvasTransform() const;
  float nextViewPageWaitTime = 0.0f;
  std::vector<engine::Ref<ViewElement>> currentLiveElementsInViewPage;
  std::vector<engine::Ref<ViewElement>> currentLiveElementsInViewState;
  std::map<std::string, bool> breakPointsStatus;

  // Registry.
  template <class T>
  T* GetInjectionInstance() {
    auto it = InjectionDictionary.find(std::type_index(typeid(T)));
    T* found = it == InjectionDictionary.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    if (found == nullptr) PageSystemLog::LogError(kNotRegistered, this);
    return found;
  }
  const std::unordered_map<std::type_index, engine::Ref<engine::Component>>& injectionDictionary() const {
    return InjectionDictionary;
  }

  // Lookups: null for an unknown page or state and for an item never shown; engine::Error for a name
  // that no item, or several items, of the view carry.
  ViewElement* GetViewPageElementByName(const ViewPage& viewPage, const std::string& viewPageItemName);
  ViewElement* GetViewPageElementByName(const std::string& viewPageName, const std::string& viewPageItemName);
  ViewElement* GetViewStateElementByName(const ViewState& viewState, const std::string& viewStateItemName);
  ViewElement* GetViewStateElementByName(const std::string& viewStateName, const std::string& viewStateItemName);
  ViewElement* GetCurrentViewPageElementByName(const std::string& viewPageItemName);
  ViewElement* GetCurrentViewStateElementByName(const std::string& viewStateItemName);
  template <class T, class View>
  T* GetViewPageElementComponentByName(const View& viewPage, const std::string& viewPageItemName) {
    return ComponentOf<T>(GetViewPageElementByName(viewPage, viewPageItemName));
  }
  template <class T, class View>
  T* GetViewStateElementComponentByName(const View& viewState, const std::string& viewStateItemName) {
    return ComponentOf<T>(GetViewStateElementByName(viewState, viewStateItemName));
  }
  template <class T>
  T* GetCurrentViewPageElementComponentByName(const std::string& viewPageItemName) {
    return ComponentOf<T>(GetCurrentViewPageElementByName(viewPageItemName));
  }
  template <class T>
  T* GetCurrentViewStateElementComponentByName(const std::string& viewStateItemName) {
    return ComponentOf<T>(GetCurrentViewStateElementByName(viewStateItemName));
  }

  bool IsViewPageExsit(const std::string& viewPageName) override { return viewPages.count(viewPageName) != 0; }
  void SetBreakPoint(const std::string& breakPoint) { breakPointsStatus[breakPoint] = true; }
  void RemoveBreakPoint(const std::string& breakPoint) { breakPointsStatus[breakPoint] = false; }
  // The canvas of the root canvas node.
  ui::Canvas* GetCanvas() override;
  // The page's live elements, then the state's, in one reused list.
  const std::vector<ViewElement*>& currentLiveElements();

  MicroRoutine::Handle StartMicroRoutine(engine::Routine routine) { return microRoutine().AddRoutine(std::move(routine)); }
  void StopMicroRoutine(const MicroRoutine::Handle& handle) { microRoutine().RemoveRoutine(handle); }

  // Full-page change. Every refusal is logged and gives an invalid handle.
  engine::RoutineHandle ChangePage(const std::string& targetViewPageName, Callback OnStart = {}, Callback OnChanged = {},
                                   Callback OnComplete = {}, bool AutoWaitPreviousPageFinish = false,
                                   bool ignoreTimeScale = false) override;
  engine::Routine ChangePageBase(const std::string& viewPageName, Callback OnStart, Callback OnChanged, Callback OnComplete,
                                 bool ignoreTimeScale) override;
  std::vector<ViewPageItem*> GetAllViewPageItemInViewPage(ViewPage* viewPage);
  std::vector<ViewPageItem*> GetAllViewPageItemInViewState(ViewState* viewState);
  std::vector<ViewPageItem*> PrepareRuntimeReference(std::vector<ViewPageItem*> items);
  void UpdateCurrentViewStateAndNotifyEvent(ViewPage* viewPage);

  // Overlay pages.
  static std::string GetOverlayStateKey(const ViewPage& viewPage);
  bool IsOverlayTransition() override;
  engine::RoutineHandle ShowOverlayViewPage(const std::string& viewPageName, bool RePlayOnShowWhileSamePage = false,
                                            Callback OnStart = {}, Callback OnChanged = {}, Callback OnComplete = {},
                                            bool ignoreTimeScale = false) override;
  engine::Routine ShowOverlayViewPageBase(ViewPage* viewPage, bool RePlayOnShowWhileSamePage, Callback OnStart,
                                          Callback OnChanged, Callback OnComplete, bool ignoreTimeScale) override;
  engine::RoutineHandle LeaveOverlayViewPage(const std::string& viewPageName, float tweenTimeIfNeed = 0.4f,
                                             Callback OnComplete = {}, bool ignoreTransition = false,
                                             bool ignoreTimeScale = false, bool waitForShowFinish = false) override;
  engine::Routine LeaveOverlayViewPageBase(OverlayPageStatus* overlayPageStatus, float tweenTimeIfNeed, Callback OnComplete,
                                           bool ignoreTransition, bool ignoreTimeScale, bool waitForShowFinish) override;
  void TryLeaveAllOverlayPage() override;
  bool IsOverPageLive(const std::string& viewPageName, bool includeLeavingPage);
  bool IsOverPageLive(const ViewPage& viewPage, bool includeLeavingPage = false);
  bool IsOverPageLive(const std::string& key) override;
  bool IsOverPageStateLive(const std::string& viewStateName, std::string& viewPageName, bool includeLeavingPage = false);
  bool HasOverlayPageLive() override { return !overlayPageStatusDict_.empty(); }
  std::vector<std::string> GetCurrentOverpageNames() override;
  // The live record under a key, or null.
  OverlayPageStatus* FindOverlayPageStatus(const std::string& key);

  // Navigation.
  void SetNavigationTarget(ViewPage* viewPage);
  void SetUpNavigationOnViewPage(ViewPage* viewPage);
  void DisableCurrentPageNavigation();
  void DisableAllOverlayPageNavigation();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  template <class T>
  static T* ComponentOf(ViewElement* element);
  static ViewElement* FindItem(const View& view, const std::string& itemName);
  void BuildTables();
  void PrewarmAndRegister(ViewPageItem& item);
  using OverlayEntry = std::pair<std::string, std::shared_ptr<OverlayPageStatus>>;
  engine::Routine WaitAndChangePage(engine::RoutineHandle waited, std::string name, Callback OnStart, Callback OnChanged, Callback OnComplete,
                                    bool ignoreTimeScale);
  engine::Routine LeaveOverlayRoutine(std::shared_ptr<OverlayPageStatus> status, float tweenTimeIfNeed, Callback OnComplete,
                                      bool ignoreTransition, bool ignoreTimeScale, bool waitForShowFinish);
  // A view's items without those excluded for the current platform, in list order.
  std::vector<ViewPageItem*> ItemsForPlatform(View* view);
  // The page of an overlay request (its time recorded), or null with the error logged.
  ViewPage* OverlayRequestPage(const std::string& viewPageName);
  void AddOverlayPageStatus(const std::string& key, std::shared_ptr<OverlayPageStatus> status);
  void RemoveOverlayPageStatus(const std::string& key);
  // Places, overrides, binds and shows one item's element under its page root or its parent path.
  void ShowItem(ViewPageItem& item, engine::Transform* pageRoot, bool reshowIfSamePage);
  engine::Transform* ParentFor(const ViewElementTransform& placement, engine::Transform* pageRoot);
  // Calls a callback of a request; a failure is logged and the request goes on.
  void Guarded(const Callback& callback);

  engine::Ref<PageSystemSaveData> runtimeSaveData_;
  engine::Ref<engine::Transform> transformCache_;
  engine::Ref<engine::Transform> rootCanvasTransform_;
  engine::Ref<ViewElementPool> viewElementPool_;
  std::vector<ViewPage*> viewPageOrder_;
  std::vector<ViewState*> viewStateOrder_;
  std::unordered_map<std::type_index, engine::Ref<engine::Component>> InjectionDictionary;
  std::vector<ViewElement*> currentLiveElements_;
  // Insertion order: table order and the keys are read in it.
  std::vector<OverlayEntry> overlayPageStatusDict_;
  std::unordered_map<std::string, std::size_t> overlayIndex_;
};

}  // namespace pages

#include "pages/element/ViewElement.h"

namespace pages {

template <class T>
T* ViewController::ComponentOf(ViewElement* element) {
  return element == nullptr ? nullptr : element->GetComponent<T>();
}

}  // namespace pages

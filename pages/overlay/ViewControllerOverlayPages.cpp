// The controller's overlay pages: one record per live key, show and leave routines and the queries.
#include <algorithm>

#include "pages/controller/PageSystemUtilitys.h"
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/layout/SafePadding.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"

namespace pages {
namespace {

// Show and leave times of overlays are clamped to one second, not to the asset's clamp.
constexpr float kOverlayClamp = 1.0f;

std::vector<ViewElement*> RuntimeElements(const std::vector<ViewPageItem*>& items) {
  std::vector<ViewElement*> elements;
  for (const ViewPageItem* item : items) elements.push_back(item->runtimeViewElement.Get());
  return elements;
}

bool HoldsElement(const View* view, const ViewElement* element) {
  if (view == nullptr) return false;
  return std::any_of(view->viewPageItems.begin(), view->viewPageItems.end(),
                     [element](const ViewPageItem& item) { return item.runtimeViewElement.Get() == element; });
}

ViewPageItem* ItemHolding(View* view, const ViewElement* element) {
  if (view == nullptr) return nullptr;
  for (ViewPageItem& item : view->viewPageItems) {
    if (item.runtimeViewElement.Get() == element) return &item;
  }
  return nullptr;
}

}  // namespace

std::string ViewController::GetOverlayStateKey(const ViewPage& viewPage) {
  return viewPage.viewState.empty() ? "vp_" + viewPage.name : viewPage.viewState;
}

OverlayPageStatus* ViewController::FindOverlayPageStatus(const std::string& key) {
  auto it = overlayIndex_.find(key);
  return it == overlayIndex_.end() ? nullptr : overlayPageStatusDict_[it->second].second.get();
}

void ViewController::AddOverlayPageStatus(const std::string& key, std::shared_ptr<OverlayPageStatus> status) {
  overlayIndex_[key] = overlayPageStatusDict_.size();
  overlayPageStatusDict_.emplace_back(key, std::move(status));
}

void ViewController::RemoveOverlayPageStatus(const std::string& key) {
  auto it = overlayIndex_.find(key);
  if (it == overlayIndex_.end()) return;
  overlayPageStatusDict_.erase(overlayPageStatusDict_.begin() + static_cast<std::ptrdiff_t>(it->second));
  overlayIndex_.clear();
  for (std::size_t i = 0; i < overlayPageStatusDict_.size(); ++i) overlayIndex_[overlayPageStatusDict_[i].first] = i;
}

ViewPage* ViewController::OverlayRequestPage(const std::string& viewPageName) {
  CheckTimeProtect();
  auto pageIt = viewPages.find(viewPageName);
  if (pageIt != viewPages.end()) return pageIt->second;
  PageSystemLog::LogError("No overlay viewPage match the name: " + viewPageName + "  found", this);
  return nullptr;
}

engine::RoutineHandle ViewController::ShowOverlayViewPage(const std::string& viewPageName, bool RePlayOnShowWhileSamePage,
                                                          Callback OnStart, Callback OnChanged, Callback OnComplete,
                                                          bool ignoreTimeScale) {
  ViewPage* page = OverlayRequestPage(viewPageName);
  if (page == nullptr) return {};
  if (OverlayPageStatus* status = FindOverlayPageStatus(GetOverlayStateKey(*page))) {
    if (status->IsTransition()) {
      PageSystemLog::LogError("The Overlay page with same state " + page->name +
                                  " is in Transition, ignore the ShowOverlayViewPage call.",
                              this);
      return {};
    }
    if (status->viewPage->name == viewPageName && !RePlayOnShowWhileSamePage) {
      PageSystemLog::LogError("The Overlay page " + page->name + " is in already exsit, ignore the ShowOverlayViewPage call.",
                              this);
      return {};
    }
  }
  return StartRoutine(ShowOverlayViewPageBase(page, RePlayOnShowWhileSamePage, std::move(OnStart), std::move(OnChanged),
                                              std::move(OnComplete), ignoreTimeScale),
                      this);
}

engine::Routine ViewController::ShowOverlayViewPageBase(ViewPage* viewPage, bool RePlayOnShowWhileSamePage, Callback OnStart,
                                                        Callback OnChanged, Callback OnComplete, bool ignoreTimeScale) {
  if (viewPage == nullptr) {
    PageSystemLog::LogError("ViewPage is null", this);
    co_return;
  }
  if (viewPage->viewPageType != ViewPageType::Overlay) {
    PageSystemLog::LogError("ViewPage " + viewPage->name + " is not an Overlay page", this);
    co_return;
  }
  PageRootWrapper root =
      PageSystemUtilitys::CreatePageTransform("Page_" + viewPage->name, rootCanvasTransform(), viewPage->canvasSortOrder);
  if (!viewPage->runtimePageRoot) viewPage->runtimePageRoot = root.rectTransform;
  if (SafePadding* padding = root.safePadding.Get()) padding->SetPaddingValue(viewPage->edgeValues);

  // The record is taken before the pool's recovery wait, so a leave of every overlay meanwhile sees it.
  const std::string key = GetOverlayStateKey(*viewPage);
  ViewState* state = nullptr;
  if (!viewPage->viewState.empty()) {
    auto stateIt = viewStates.find(viewPage->viewState);
    if (stateIt != viewStates.end()) state = stateIt->second;
  }
  std::shared_ptr<OverlayPageStatus> status;
  if (auto it = overlayIndex_.find(key); it != overlayIndex_.end()) status = overlayPageStatusDict_[it->second].second;
  std::vector<engine::Ref<ViewElement>> leaving;
  std::vector<ViewPageItem*> stateItems;
  bool replayMode = false;
  bool newRecord = false;
  // The items of a page that is live under its key keep their instances: a fresh one would replace
  // an element that stays on screen.
  const bool pageIsLive = status && status->viewPage == viewPage;
  std::vector<ViewPageItem*> pageItems = GetAllViewPageItemInViewPage(viewPage);
  if (!pageIsLive) pageItems = PrepareRuntimeReference(std::move(pageItems));
  if (status && viewPage->viewState.empty()) {
    status->pageChangeRoutine.Stop();
    status->transition = OverlayPageStatus::Transition::Show;
    replayMode = true;
  } else if (status) {
    if (status->viewPage->name != viewPage->name) {
      for (const ViewPageItem& old : status->viewPage->viewPageItems) {
        ViewElement* e = old.runtimeViewElement.Get();
        if (e == nullptr) continue;
        const bool used = std::any_of(pageItems.begin(), pageItems.end(),
                                      [e](const ViewPageItem* item) { return item->runtimeViewElement.Get() == e; });
        if (!used) leaving.emplace_back(e);
      }
      status->viewPage = viewPage;
    }
  } else {
    status = std::make_shared<OverlayPageStatus>();
    status->viewPage = viewPage;
    status->viewState = state;
    status->transition = OverlayPageStatus::Transition::Show;
    AddOverlayPageStatus(key, status);
    newRecord = true;
    if (state != nullptr) stateItems = PrepareRuntimeReference(GetAllViewPageItemInViewState(state));
  }

  engine::RoutineHandle recovery = runtimePool()->RecoveryQueuedViewElement(false);
  co_await recovery.Join();
  // A leave that began during the wait owns the record now: placing the elements would leave them
  // on screen without a record.
  if (FindOverlayPageStatus(key) != status.get() || status->transition == OverlayPageStatus::Transition::Leave) co_return;

  Guarded(OnStart);
  const float showTime = PageSystemUtilitys::CalculateOnShowDuration(RuntimeElements(pageItems), kOverlayClamp);
  const float delay = PageSystemUtilitys::CalculateDelayInTime(pageItems);
  for (const auto& e : leaving) {
    if (!e) continue;
    engine::Log::Warning(e->GetNode().Name() + " not exsit in next page");
    e->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, false, false);
  }
  std::vector<ViewPageItem*> showItems = pageItems;
  if (newRecord) showItems.insert(showItems.end(), stateItems.begin(), stateItems.end());
  engine::Transform* pageRoot = root.rectTransform.Get();
  for (ViewPageItem* item : showItems) {
    ViewElement* element = item->runtimeViewElement.Get();
    if (element == nullptr) continue;
    if (replayMode && RePlayOnShowWhileSamePage) {
      element->OnShow(false);
      continue;
    }
    ShowItem(*item, pageRoot, RePlayOnShowWhileSamePage);
  }
  SetNavigationTarget(viewPage);
  Guarded(OnChanged);
  InvokeOnOverlayPageShow({viewPage, nullptr});
  co_await PageSystemUtilitys::WaitTime(showTime + delay, ignoreTimeScale);
  if (FindOverlayPageStatus(key) == status.get() && status->transition == OverlayPageStatus::Transition::Show) {
    status->transition = OverlayPageStatus::Transition::None;
  }
  Guarded(OnComplete);
}

engine::RoutineHandle ViewController::LeaveOverlayViewPage(const std::string& viewPageName, float tweenTimeIfNeed,
                                                           Callback OnComplete, bool ignoreTransition, bool ignoreTimeScale,
                                                           bool waitForShowFinish) {
  ViewPage* page = OverlayRequestPage(viewPageName);
  if (page == nullptr) return {};
  const std::string key = GetOverlayStateKey(*page);
  std::shared_ptr<OverlayPageStatus> status;
  if (auto it = overlayIndex_.find(key); it != overlayIndex_.end()) status = overlayPageStatusDict_[it->second].second;
  if (status) {
    if (status->transition == OverlayPageStatus::Transition::Show && !waitForShowFinish) {
      PageSystemLog::LogError("The Overlay page " + viewPageName + " is in Transition, ignore the LeaveOverlayViewPage call.", this);
      return {};
    }
    if (status->transition == OverlayPageStatus::Transition::Leave) {
      PageSystemLog::LogError("The Overlay page " + viewPageName + " is in Leaving, ignore the LeaveOverlayViewPage call.", this);
      return {};
    }
  } else {
    PageSystemLog::LogError("No live overlay viewPage of name: " + viewPageName + " found, try to fix.", this);
    status = std::make_shared<OverlayPageStatus>();
    status->viewPage = page;
    if (auto stateIt = viewStates.find(page->viewState); stateIt != viewStates.end()) status->viewState = stateIt->second;
  }
  engine::RoutineHandle handle = StartRoutine(
      LeaveOverlayRoutine(status, tweenTimeIfNeed, std::move(OnComplete), ignoreTransition, ignoreTimeScale, waitForShowFinish),
      this);
  status->pageChangeRoutine = handle;
  return handle;
}

engine::Routine ViewController::LeaveOverlayRoutine(std::shared_ptr<OverlayPageStatus> status, float tweenTimeIfNeed,
                                                    Callback OnComplete, bool ignoreTransition, bool ignoreTimeScale,
                                                    bool waitForShowFinish) {
  co_await LeaveOverlayViewPageBase(status.get(), tweenTimeIfNeed, std::move(OnComplete), ignoreTransition, ignoreTimeScale,
                                    waitForShowFinish);
}

engine::Routine ViewController::LeaveOverlayViewPageBase(OverlayPageStatus* status, float tweenTimeIfNeed, Callback OnComplete,
                                                         bool ignoreTransition, bool ignoreTimeScale, bool waitForShowFinish) {
  if (waitForShowFinish && status->transition == OverlayPageStatus::Transition::Show) {
    PageSystemLog::Log("Leave Overlay Page wait for pervious page", this);
    while (status->IsTransition()) co_await engine::NextFrame{};
  }
  ViewPage* page = status->viewPage;
  std::vector<ViewPageItem*> items;
  for (ViewPageItem& item : page->viewPageItems) items.push_back(&item);
  const float leaveTime = PageSystemUtilitys::CalculateOnLeaveDuration(RuntimeElements(items), kOverlayClamp);
  status->transition = OverlayPageStatus::Transition::Leave;
  if (status->viewState != nullptr) {
    for (ViewPageItem& item : status->viewState->viewPageItems) items.push_back(&item);
  }
  for (ViewPageItem* item : items) {
    ViewElement* element = item->runtimeViewElement.Get();
    if (element == nullptr) {
      ViewElement* template_ = item->viewElement();
      PageSystemLog::LogWarning("ViewElement : " + (template_ != nullptr ? template_->GetNode().Name() : item->displayName()) +
                                    " is null in runtime.",
                                this);
      continue;
    }
    ViewPageItem* owner = nullptr;
    if (element->IsUnique && !IsPageTransition()) {
      owner = HoldsElement(currentViewPage, element) ? ItemHolding(currentViewPage, element) : nullptr;
      if (owner == nullptr && HoldsElement(currentViewState, element)) owner = ItemHolding(currentViewState, element);
    }
    if (owner != nullptr && owner->runtimeParent) {
      // Back to the page (or state) item that owns it, with that item's own placement and data.
      element->ApplyOverrides(owner->overrideDatas);
      element->ApplyEvent(owner->eventDatas);
      const ViewElementTransform& placement = owner->GetCurrentViewElementTransform(&breakPointsStatus);
      element->ChangePage(true, owner->runtimeParent.Get(), &placement, owner->sortingOrder, tweenTimeIfNeed, 0.0f, false, false);
      PageSystemLog::LogWarning("ViewElement : " + element->GetNode().Name() + "Try to back to origin Transfrom parent : " +
                                    owner->runtimeParent->GetNode().Name(),
                                this);
      continue;
    }
    element->ChangePage(false, nullptr, nullptr, item->sortingOrder, 0.0f, 0.0f, ignoreTransition, false);
  }
  SetNavigationTarget(currentViewPage);
  InvokeOnOverlayPageLeave({page, nullptr});
  co_await PageSystemUtilitys::WaitTime(leaveTime, ignoreTimeScale);
  status->transition = OverlayPageStatus::Transition::None;
  const std::string key = GetOverlayStateKey(*page);
  if (FindOverlayPageStatus(key) == status) RemoveOverlayPageStatus(key);
  Guarded(OnComplete);
}

void ViewController::TryLeaveAllOverlayPage() {
  std::vector<std::shared_ptr<OverlayPageStatus>> records;
  for (const OverlayEntry& entry : overlayPageStatusDict_) records.push_back(entry.second);
  for (const auto& status : records) StartRoutine(LeaveOverlayRoutine(status, 0.4f, {}, true, false, false), this);
}

bool ViewController::IsOverPageLive(const std::string& viewPageName, bool includeLeavingPage) {
  if (viewPageName.empty()) return false;
  auto it = viewPages.find(viewPageName);
  if (it == viewPages.end()) {
    PageSystemLog::LogError("No view page match " + viewPageName + " Found", this);
    return false;
  }
  return IsOverPageLive(*it->second, includeLeavingPage);
}

bool ViewController::IsOverPageLive(const ViewPage& viewPage, bool includeLeavingPage) {
  OverlayPageStatus* status = FindOverlayPageStatus(GetOverlayStateKey(viewPage));
  if (status == nullptr || status->viewPage == nullptr || status->viewPage->name != viewPage.name) return false;
  return includeLeavingPage || status->transition != OverlayPageStatus::Transition::Leave;
}

bool ViewController::IsOverPageLive(const std::string& key) { return overlayIndex_.count(key) != 0; }

bool ViewController::IsOverPageStateLive(const std::string& viewStateName, std::string& viewPageName, bool includeLeavingPage) {
  viewPageName.clear();
  OverlayPageStatus* status = FindOverlayPageStatus(viewStateName);
  if (status == nullptr) return false;
  viewPageName = status->viewPage != nullptr ? status->viewPage->name : std::string();
  return includeLeavingPage || status->transition != OverlayPageStatus::Transition::Leave;
}

std::vector<std::string> ViewController::GetCurrentOverpageNames() {
  std::vector<std::string> keys;
  keys.reserve(overlayPageStatusDict_.size());
  for (const OverlayEntry& entry : overlayPageStatusDict_) keys.push_back(entry.first);
  return keys;
}

bool ViewController::IsOverlayTransition() {
  for (const OverlayEntry& entry : overlayPageStatusDict_) {
    if (entry.second->IsTransition()) {
      PageSystemLog::LogWarning("Overlay is Transition Due to " + entry.first + "is Transition", this);
      return true;
    }
  }
  return false;
}

}  // namespace pages

// The controller's full-page change: the request, the waiting routine, the change routine and the
// operations it shares with the overlay pages.
#include <algorithm>

#include "pages/controller/PageSystemUtilitys.h"
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/layout/SafePadding.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"

namespace pages {
namespace {

std::vector<engine::Ref<ViewElement>> ElementsOf(const std::vector<ViewPageItem*>& items) {
  std::vector<engine::Ref<ViewElement>> elements;
  elements.reserve(items.size());
  for (const ViewPageItem* item : items) elements.push_back(item->runtimeViewElement);
  return elements;
}

std::vector<ViewElement*> RawElementsOf(const std::vector<ViewPageItem*>& items) {
  std::vector<ViewElement*> elements;
  elements.reserve(items.size());
  for (const ViewPageItem* item : items) elements.push_back(item->runtimeViewElement.Get());
  return elements;
}

}  // namespace

void ViewController::Guarded(const Callback& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    PageSystemLog::LogError(engine::FullText(std::current_exception()), this);
  }
}

std::vector<ViewPageItem*> ViewController::ItemsForPlatform(View* view) {
  std::vector<ViewPageItem*> items;
  if (view == nullptr) return items;
  const int platformBits = static_cast<int>(platform());
  for (ViewPageItem& item : view->viewPageItems) {
    if ((static_cast<int>(item.excludePlatform) & platformBits) != 0) continue;
    items.push_back(&item);
  }
  return items;
}

std::vector<ViewPageItem*> ViewController::GetAllViewPageItemInViewPage(ViewPage* viewPage) { return ItemsForPlatform(viewPage); }

std::vector<ViewPageItem*> ViewController::GetAllViewPageItemInViewState(ViewState* viewState) { return ItemsForPlatform(viewState); }

std::vector<ViewPageItem*> ViewController::PrepareRuntimeReference(std::vector<ViewPageItem*> items) {
  for (ViewPageItem* item : items) {
    ViewElement* template_ = item->viewElement();
    if (template_ == nullptr) {
      PageSystemLog::LogError("The viewElement in ViewPageItem : " + item->Id +
                                  " is null or missing, that is all we know, please check the page you're trying to change to.",
                              this);
      continue;
    }
    item->runtimeViewElement = runtimePool()->RequestViewElement(template_);
  }
  return items;
}

engine::Transform* ViewController::ParentFor(const ViewElementTransform& placement, engine::Transform* pageRoot) {
  if (placement.parentPath.empty()) return pageRoot;
  return transformCache()->Find(placement.parentPath);
}

void ViewController::ShowItem(ViewPageItem& item, engine::Transform* pageRoot, bool reshowIfSamePage) {
  ViewElement* element = item.runtimeViewElement.Get();
  element->ApplyOverrides(item.overrideDatas);
  element->ApplyEvent(item.eventDatas);
  const ViewElementTransform& placement = item.GetCurrentViewElementTransform(&breakPointsStatus);
  engine::Transform* parent = ParentFor(placement, pageRoot);
  item.runtimeParent = parent;
  element->ChangePage(true, parent, &placement, item.sortingOrder, item.TweenTime, item.delayIn, false, reshowIfSamePage);
}

engine::RoutineHandle ViewController::ChangePage(const std::string& targetViewPageName, Callback OnStart, Callback OnChanged,
                                                 Callback OnComplete, bool AutoWaitPreviousPageFinish, bool ignoreTimeScale) {
  CheckTimeProtect();
  if (currentViewPage != nullptr && currentViewPage->name == targetViewPageName) {
    PageSystemLog::LogWarning("The ViewPage request to change is same as current ViewPage, nothing will happen!", this);
    return {};
  }
  engine::Routine routine;
  if (IsPageTransition()) {
    if (!AutoWaitPreviousPageFinish) {
      PageSystemLog::LogWarning(
          "Page is in Transition. You can set AutoWaitPreviousPageFinish to 'True' then page will auto transition to next "
          "page while previous page transition finished.",
          this);
      return {};
    }
    PageSystemLog::LogWarning("Page is in Transition but AutoWaitPreviousPageFinish Leaving page is [" +
                                  (currentViewPage != nullptr ? currentViewPage->name : std::string()) + "] Entering page is [" +
                                  (nextViewPage != nullptr ? nextViewPage->name : std::string()) + "] next page is [" +
                                  targetViewPageName + "]",
                              this);
    routine = WaitAndChangePage(ChangePageToRoutine, targetViewPageName, std::move(OnStart), std::move(OnChanged), std::move(OnComplete),
                                ignoreTimeScale);
  } else {
    routine = ChangePageBase(targetViewPageName, std::move(OnStart), std::move(OnChanged), std::move(OnComplete), ignoreTimeScale);
  }
  // The guard holds from before the first step; a routine that ended in it is not kept.
  const bool wasStarting = changeStarting_;
  changeStarting_ = true;
  engine::RoutineHandle handle = StartRoutine(std::move(routine), this);
  changeStarting_ = wasStarting;
  if (handle.Running()) ChangePageToRoutine = handle;
  return handle;
}

engine::Routine ViewController::WaitAndChangePage(engine::RoutineHandle waited, std::string name, Callback OnStart,
                                                  Callback OnChanged, Callback OnComplete, bool ignoreTimeScale) {
  // Released when the running change clears the record; one that finds a change started again by
  // another waiter waits again.
  do {
    co_await engine::NextFrame{};
  } while (ChangePageToRoutine.Valid() && waited.Running());
  engine::RoutineHandle next = ChangePage(name, std::move(OnStart), std::move(OnChanged), std::move(OnComplete), true,
                                          ignoreTimeScale);
  if (next.Valid()) co_await next.Join();
}

engine::Routine ViewController::ChangePageBase(const std::string& viewPageName, Callback OnStart, Callback OnChanged,
                                               Callback OnComplete, bool ignoreTimeScale) {
  auto endGuard = [this] {
    ChangePageToRoutine = {};
    changeStarting_ = false;
  };
  auto pageIt = viewPages.find(viewPageName);
  if (pageIt == viewPages.end()) {
    PageSystemLog::LogError("No view page match " + viewPageName + " Found", this);
    endGuard();
    co_return;
  }
  ViewPage* incoming = pageIt->second;
  if (incoming->viewPageType == ViewPageType::Overlay) {
    PageSystemLog::LogWarning(
        "To shown Page is an Overlay ViewPage use ShowOverlayViewPage() instead method \n current version will redirect to "
        "this method automatically, but this behaviour may be changed in future release.",
        this);
    StartRoutine(ShowOverlayViewPageBase(incoming, true, std::move(OnStart), std::move(OnChanged), std::move(OnComplete),
                                         ignoreTimeScale),
                 this);
    endGuard();
    co_return;
  }
  nextViewPage = incoming;
  PageRootWrapper root =
      PageSystemUtilitys::CreatePageTransform(PageSystemUtilitys::kFullPageRootName, rootCanvasTransform(), incoming->canvasSortOrder);
  if (!incoming->runtimePageRoot) incoming->runtimePageRoot = root.rectTransform;
  if (SafePadding* padding = root.safePadding.Get()) padding->SetPaddingValue(incoming->edgeValues);
  ViewState* incomingState = nullptr;
  if (!incoming->viewState.empty()) {
    auto stateIt = viewStates.find(incoming->viewState);
    if (stateIt != viewStates.end()) incomingState = stateIt->second;
  }
  nextViewState = incomingState;
  const bool stateChanges = incomingState != currentViewState;
  std::vector<ViewPageItem*> pageItems = PrepareRuntimeReference(GetAllViewPageItemInViewPage(incoming));
  std::vector<ViewPageItem*> stateItems = GetAllViewPageItemInViewState(incomingState);
  if (stateChanges) stateItems = PrepareRuntimeReference(std::move(stateItems));

  InvokeOnViewPageChangeStart({currentViewPage, incoming});
  Guarded(OnStart);

  std::vector<engine::Ref<ViewElement>> P = ElementsOf(pageItems);
  std::vector<engine::Ref<ViewElement>> S = ElementsOf(stateItems);
  // The incoming elements, sorted for the membership tests of the leaving set.
  std::vector<const ViewElement*> incomingElements;
  incomingElements.reserve(P.size() + S.size());
  for (const auto& e : P) incomingElements.push_back(e.Get());
  for (const auto& e : S) incomingElements.push_back(e.Get());
  std::sort(incomingElements.begin(), incomingElements.end());
  auto isIncoming = [&](const ViewElement* e) { return std::binary_search(incomingElements.begin(), incomingElements.end(), e); };
  std::vector<engine::Ref<ViewElement>> leaving;
  for (const auto& e : currentLiveElementsInViewPage) {
    if (!isIncoming(e.Get())) leaving.push_back(e);
  }
  currentLiveElementsInViewPage = std::move(P);
  if (stateChanges) {
    for (const auto& e : currentLiveElementsInViewState) {
      if (!isIncoming(e.Get())) leaving.push_back(e);
    }
    currentLiveElementsInViewState = S;
  }
  for (const auto& e : leaving) {
    if (e) e->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, false, false);
  }

  float waitTime = 0.0f;
  switch (incoming->viewPageTransitionTimingType) {
    case ViewPageTransitionTimingType::WithPervious: waitTime = 0.0f; break;
    case ViewPageTransitionTimingType::AfterPervious: waitTime = nextViewPageWaitTime; break;
    case ViewPageTransitionTimingType::Custom: waitTime = incoming->customPageTransitionWaitTime; break;
  }
  std::vector<ViewElement*> templates;
  for (const ViewPageItem* item : pageItems) templates.push_back(item->viewElement());
  nextViewPageWaitTime = PageSystemUtilitys::CalculateOnLeaveDuration(templates, maxClampTime());
  co_await PageSystemUtilitys::WaitTime(waitTime, ignoreTimeScale);

  std::vector<ViewPageItem*> showItems = pageItems;
  showItems.insert(showItems.end(), stateItems.begin(), stateItems.end());
  std::stable_sort(showItems.begin(), showItems.end(),
                   [](const ViewPageItem* a, const ViewPageItem* b) { return a->sortingOrder < b->sortingOrder; });
  engine::Transform* pageRoot = root.rectTransform.Get();
  for (ViewPageItem* item : showItems) {
    if (!item->runtimeViewElement) {
      PageSystemLog::LogError("The runtimeViewElement is null for some reason, ignore this item.", this);
      continue;
    }
    ShowItem(*item, pageRoot, false);
  }
  std::vector<ViewElement*> drawOrder = currentLiveElements();
  drawOrder.erase(std::remove(drawOrder.begin(), drawOrder.end(), nullptr), drawOrder.end());
  std::stable_sort(drawOrder.begin(), drawOrder.end(),
                   [](const ViewElement* a, const ViewElement* b) { return a->sortingOrder < b->sortingOrder; });
  for (ViewElement* e : drawOrder) e->GetTransform().SetAsLastSibling();
  const float showTime = PageSystemUtilitys::CalculateOnShowDuration(RawElementsOf(pageItems), maxClampTime());
  UpdateCurrentViewStateAndNotifyEvent(incoming);
  for (ViewElement* e : currentLiveElements()) {
    if (e != nullptr) e->CallOnChangedPage();
  }
  engine::RoutineHandle recovery = runtimePool()->RecoveryQueuedViewElement(false);
  co_await recovery.Join();

  Guarded(OnChanged);
  co_await PageSystemUtilitys::WaitTime(showTime, ignoreTimeScale);

  endGuard();
  InvokeOnViewPageChangeEnd({currentViewPage, lastViewPage});
  nextViewPage = nullptr;
  nextViewState = nullptr;
  Guarded(OnComplete);
}

void ViewController::UpdateCurrentViewStateAndNotifyEvent(ViewPage* viewPage) {
  lastViewPage = currentViewPage;
  currentViewPage = viewPage;
  SetNavigationTarget(viewPage);
  InvokeOnViewPageChange({currentViewPage, lastViewPage});
  if (viewPage->viewState.empty()) return;
  auto it = viewStates.find(viewPage->viewState);
  if (it == viewStates.end() || it->second->name == currentViewState->name) return;
  lastViewState = currentViewState;
  currentViewState = it->second;
  InvokeOnViewStateChange({currentViewState, lastViewState});
}

}  // namespace pages

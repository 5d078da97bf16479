// Navigation of the page data: the first selected selectable of a page, and turning the navigation of
// the live pages off and on.
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/override/ViewRuntimeOverride.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/controls/Selectable.h"

namespace pages {
namespace {

void DisableItems(View* view) {
  if (view == nullptr) return;
  for (ViewPageItem& item : view->viewPageItems) {
    if (ViewElement* e = item.runtimeViewElement.Get()) e->runtimeOverride().DisableNavigation();
  }
}

}  // namespace

ui::Selectable* ViewPage::firstSelected() {
  if (_firstSelectSetting.viewPageItemId.empty()) {
    for (ViewPageItem& item : viewPageItems) {
      ViewElement* e = item.runtimeViewElement.Get();
      if (e == nullptr) continue;
      if (auto* s = e->GetComponentInChildren<ui::Selectable>(false)) return s;
    }
    return nullptr;
  }
  ViewPageItem* found = nullptr;
  for (ViewPageItem& item : viewPageItems) {
    if (item.Id == _firstSelectSetting.viewPageItemId) found = &item;
  }
  if (found == nullptr || !found->runtimeViewElement) return nullptr;
  ViewRuntimeOverride& o = found->runtimeViewElement->runtimeOverride();
  engine::Transform* target = o.GetTransform(_firstSelectSetting.targetTransformPath);
  if (target == nullptr) return nullptr;
  auto [key, component] = o.GetCachedComponent(*target, _firstSelectSetting.targetTransformPath,
                                               _firstSelectSetting.targetComponentType);
  return dynamic_cast<ui::Selectable*>(component);
}

void ViewController::SetNavigationTarget(ViewPage* viewPage) {
  if (viewPage == nullptr || !viewPage->IsNavigation) return;
  if (ui::Selectable* s = viewPage->firstSelected()) s->Select();
}

void ViewController::DisableCurrentPageNavigation() {
  DisableItems(currentViewPage);
  DisableItems(currentViewState);
}

void ViewController::DisableAllOverlayPageNavigation() {
  for (const OverlayEntry& entry : overlayPageStatusDict_) {
    DisableItems(entry.second->viewPage);
    DisableItems(entry.second->viewState);
  }
}

void ViewController::SetUpNavigationOnViewPage(ViewPage* viewPage) {
  if (viewPage == nullptr) return;
  DisableCurrentPageNavigation();
  DisableAllOverlayPageNavigation();
  for (ViewPageItem& item : viewPage->viewPageItems) {
    if (ViewElement* e = item.runtimeViewElement.Get()) e->ApplyNavigation(item.navigationDatas);
  }
  auto stateIt = viewStates.find(viewPage->viewState);
  if (stateIt == viewStates.end()) return;
  const auto& byItem = viewPage->stateNavDict();
  for (ViewPageItem& item : stateIt->second->viewPageItems) {
    auto nav = byItem.find(item.Id);
    if (nav == byItem.end()) continue;
    if (ViewElement* e = item.runtimeViewElement.Get()) e->ApplyNavigation(nav->second);
  }
}

}  // namespace pages

#pragma once
// A full page or an overlay: its items, its state, timing, sorting, safe-area edges and navigation.
#include <map>
#include <string>
#include <vector>

#include "pages/asset/PerEdgeValues.h"
#include "pages/asset/View.h"
#include "pages/asset/ViewElementNavigationDataViewState.h"
#include "pages/asset/ViewElementNavigationTarget.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class RectTransform;
}
namespace ui {
class Selectable;
}

namespace pages {

enum class ViewPageType : int { FullPage = 0, Overlay = 1 };
enum class ViewPageTransitionTimingType : int { WithPervious = 0, AfterPervious = 1, Custom = 2 };

struct ViewPage : View {
  using ViewPageType = pages::ViewPageType;
  using ViewPageTransitionTimingType = pages::ViewPageTransitionTimingType;

  engine::Ref<engine::RectTransform> runtimePageRoot;  // run time
  float customPageTransitionWaitTime = 0.5f;
  std::string viewState;
  ViewPageType viewPageType = ViewPageType::FullPage;
  ViewPageTransitionTimingType viewPageTransitionTimingType = ViewPageTransitionTimingType::WithPervious;
  int canvasSortOrder = 0;
  PerEdgeValues edgeValues;
  bool flipPadding = false;  // stored, not read
  bool IsNavigation = false;
  ViewElementNavigationTarget _firstSelectSetting;
  std::vector<ViewElementNavigationDataViewState> navigationDatasForViewState;

  // The selectable the page selects first, or null (pages/override/ViewControllerNavigation.cpp).
  ui::Selectable* firstSelected();
  // navigationDatasForViewState grouped by item id, built on first use.
  const std::map<std::string, std::vector<ViewElementNavigationData>>& stateNavDict();

 private:
  std::map<std::string, std::vector<ViewElementNavigationData>> _navigationDatasForViewStateDict;  // run time
  bool navigationDictBuilt_ = false;
};

}  // namespace pages

#pragma once
// The page asset: global settings, the states and the pages in editor order.
#include <vector>

#include "pages/asset/PageSystemBaseSetting.h"
#include "pages/asset/ViewPageSaveData.h"
#include "pages/asset/ViewStateSaveData.h"
#include "platform/engine/asset/DataAsset.h"

namespace pages {

class PageSystemSaveData : public engine::Cloneable<PageSystemSaveData, engine::DataAsset> {
 public:
  using PageSystemBaseSetting = pages::PageSystemBaseSetting;
  using ViewStateSaveData = pages::ViewStateSaveData;
  using ViewPageSaveData = pages::ViewPageSaveData;

  PageSystemBaseSetting globalSetting;
  std::vector<ViewStateSaveData> viewStates;
  std::vector<ViewPageSaveData> viewPages;
};

}  // namespace pages

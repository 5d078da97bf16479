#pragma once
// Navigation modes a page gives to one item of its state, by item id.
#include <string>
#include <vector>

#include "pages/asset/ViewElementNavigationData.h"

namespace pages {

struct ViewElementNavigationDataViewState {
  std::string viewPageItemId;
  std::vector<ViewElementNavigationData> navigationDatas;
};

}  // namespace pages

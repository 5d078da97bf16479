#include "pages/asset/ViewPage.h"

namespace pages {

const std::map<std::string, std::vector<ViewElementNavigationData>>& ViewPage::stateNavDict() {
  if (!navigationDictBuilt_) {
    navigationDictBuilt_ = true;
    for (const ViewElementNavigationDataViewState& entry : navigationDatasForViewState) {
      auto& list = _navigationDatasForViewStateDict[entry.viewPageItemId];
      list.insert(list.end(), entry.navigationDatas.begin(), entry.navigationDatas.end());
    }
  }
  return _navigationDatasForViewStateDict;
}

}  // namespace pages

#pragma once
// Which selectable of a page is selected first: an item id and a member inside its element.
#include <string>

#include "pages/asset/PageSystemComponentData.h"

namespace pages {

struct ViewElementNavigationTarget : PageSystemComponentData {
  std::string viewPageItemId;
};

}  // namespace pages

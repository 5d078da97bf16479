#pragma once
// Base of pages and states: a name and the items it places.
#include <string>
#include <vector>

#include "pages/asset/ViewPageItem.h"

namespace pages {

struct View {
  std::string name;
  std::vector<ViewPageItem> viewPageItems;
};

}  // namespace pages

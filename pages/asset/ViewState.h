#pragma once
// A set of items shared by every page that names it.
#include "pages/asset/View.h"

namespace pages {

struct ViewState : View {
  int targetFrameRate = -1;  // stored, not read
};

}  // namespace pages

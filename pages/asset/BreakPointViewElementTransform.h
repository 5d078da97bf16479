#pragma once
// The placement an item takes while a named break point is active.
#include <string>

#include "pages/asset/ViewElementTransform.h"

namespace pages {

struct BreakPointViewElementTransform {
  std::string breakPointName;
  ViewElementTransform transformData;
};

}  // namespace pages

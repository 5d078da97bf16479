#pragma once
// One placement of an element: the parent path (empty: the page root) and the stored rectangle values
// with the flags of those that apply.
#include <string>

#include "pages/asset/PageSystemRectTransformData.h"
#include "pages/asset/RectTransformFlag.h"

namespace pages {

struct ViewElementTransform {
  // `parent` is stored by the editor and never read; the page data keeps it null.
  std::string parentPath;
  PageSystemRectTransformData rectTransformData;
  RectTransformFlag rectTransformFlag = RectTransformFlag::All;
};

}  // namespace pages

#pragma once
// A member of a component inside an element and the value a page gives it.
#include "pages/asset/PageSystemComponentData.h"
#include "pages/asset/PropertyOverride.h"

namespace pages {

struct ViewElementPropertyOverrideData : PageSystemComponentData {
  PropertyOverride Value;
};

}  // namespace pages

#pragma once
// A UI event inside an element bound to a handler method named by class and method.
#include <string>

#include "pages/asset/PageSystemComponentData.h"

namespace pages {

struct ViewElementEventData : PageSystemComponentData {
  std::string scriptName;
  std::string methodName;
};

}  // namespace pages

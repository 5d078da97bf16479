#pragma once
// The tutorial steps of one play mode.
#include <string>
#include <vector>

#include "systems/tips/ItemTips.h"

namespace systems {

struct TutorialData {
  std::string id;  // the play-mode id
  std::vector<ItemTips> itemTips;
};

}  // namespace systems

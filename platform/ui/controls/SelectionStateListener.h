#pragma once
// A component told when the selectable on its node changes state.
#include "platform/ui/controls/SelectionState.h"

namespace ui {

class SelectionStateListener {
 public:
  virtual ~SelectionStateListener() = default;
  virtual void OnSelectionStateChanged(SelectionState state) = 0;
};

}  // namespace ui

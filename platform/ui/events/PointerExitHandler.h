#pragma once
// Receives the pointer left the node (or a touch came up).
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& event) = 0;
};

}  // namespace ui

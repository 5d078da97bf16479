#pragma once
// Receives a press and release on the same control, not taken by a drag.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};

}  // namespace ui

#pragma once
// Receives each move of a drag.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEvent& event) = 0;
};

}  // namespace ui

#pragma once
// Receives the start of a drag past the threshold.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& event) = 0;
};

}  // namespace ui

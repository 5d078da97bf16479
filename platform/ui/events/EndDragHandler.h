#pragma once
// Receives the release that ends a drag.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& event) = 0;
};

}  // namespace ui

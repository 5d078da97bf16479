#pragma once
// Receives a press on the node.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& event) = 0;
};

}  // namespace ui

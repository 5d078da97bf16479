#pragma once
// Receives a wheel turned over the node.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};

}  // namespace ui

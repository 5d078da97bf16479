#pragma once
// Receives the release of a press that the node got.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& event) = 0;
};

}  // namespace ui

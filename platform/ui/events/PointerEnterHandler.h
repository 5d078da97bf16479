#pragma once
// Receives the pointer came over the node (or a touch went down on it).
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& event) = 0;
};

}  // namespace ui

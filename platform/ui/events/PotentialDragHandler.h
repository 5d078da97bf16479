#pragma once
// Receives a press that may become a drag; may turn the threshold off.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class PotentialDragHandler {
 public:
  virtual ~PotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

}  // namespace ui

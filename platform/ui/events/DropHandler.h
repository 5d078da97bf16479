#pragma once
// Receives a drag released over the node.
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEvent& event) = 0;
};

}  // namespace ui

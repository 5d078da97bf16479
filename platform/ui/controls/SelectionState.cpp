/*
 * Gives each state a fixed name, which Selectable uses as its animator trigger; changing a string
 * breaks controllers that rely on it.
 */
#include "platform/ui/controls/SelectionState.h"

namespace ui {

const char* SelectionStateName(SelectionState state) {
  switch (state) {
    case SelectionState::Normal:
      return "Normal";
    case SelectionState::Highlighted:
      return "Highlighted";
    case SelectionState::Pressed:
      return "Pressed";
    case SelectionState::Selected:
      return "Selected";
    case SelectionState::Disabled:
      return "Disabled";
  }
  return "Normal";
}

}  // namespace ui

/*
 * Clicks and submits both end in Press(), which checks the state before raising onClick.
 */
#include "platform/ui/controls/Button.h"

namespace ui {

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent& /*event*/) { Press(); }

}  // namespace ui

/*
 * Turns pointer and selection events into a state and paints the palette's colours for it. The
 * handlers only set flags; OnFrame derives the state from them and repaints when it differs from
 * lastSelectionState_. Several events within one frame therefore cost at most one repaint there.
 */
#include "utility/effects/PaletteControl.h"

#include "platform/engine/scene/Node.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"

namespace utility {

// The flags and the last state are left out, so a copy starts neither hovered, pressed nor
// selected.
PaletteControl::PaletteControl(const PaletteControl& other)
    : engine::Cloneable<PaletteControl, engine::Behaviour>(other),
      ui::PointerDownHandler(other),
      ui::PointerUpHandler(other),
      ui::PointerEnterHandler(other),
      ui::PointerExitHandler(other),
      ui::SelectHandler(other),
      ui::DeselectHandler(other),
      gradient(other.gradient),
      shadowImage(other.shadowImage),
      shadowComponent(other.shadowComponent),
      palette(other.palette),
      selectable(other.selectable) {}

void PaletteControl::OnCreate() {
  if (selectable.Get() == nullptr) selectable = GetComponent<ui::Selectable>();
}

PaletteControl::SelectionState PaletteControl::CurrentState() const {
  const ui::Selectable* s = selectable.Get();
  // Tested first, so a control that stops being interactable while held down shows Disabled at
  // once. Without a selectable this state is never reached.
  if (s != nullptr && !s->IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Does not record the state, so colours painted through the ApplyTo methods stay until the derived
// state next changes or ApplyCurrent runs.
void PaletteControl::Apply(SelectionState state) {
  const SelectablePalette* p = palette.Get();
  if (p == nullptr) return;
  SelectablePalette::PaletteSet set;
  switch (state) {
    case SelectionState::Normal:
      set = p->GetNormalColor();
      break;
    case SelectionState::Highlighted:
      set = p->GetHighlightedColor();
      break;
    case SelectionState::Pressed:
      set = p->GetPressedColor();
      break;
    case SelectionState::Selected:
      set = p->GetSelectedColor();
      break;
    case SelectionState::Disabled:
      set = p->GetDisabledColor();
      break;
  }
  SelectablePalette::ChangeColor(set, shadowImage.Get(), shadowComponent.Get(), gradient.Get());
}

void PaletteControl::ApplyCurrent() {
  lastSelectionState_ = CurrentState();
  Apply(lastSelectionState_);
}

// Repaints even when the state is unchanged, which OnFrame would not do. Assigning the palette
// field directly skips this repaint.
void PaletteControl::SetPalette(SelectablePalette* value) {
  palette = value;
  ApplyCurrent();
}

// Clears the flags without repainting; on an active control the next OnFrame picks up the change.
void PaletteControl::InstantClearState() {
  isPointerInside_ = false;
  isPointerDown_ = false;
  hasSelection_ = false;
}

void PaletteControl::OnEnable() {
  isPointerDown_ = false;
  // Paints unconditionally, since the state may equal the last one recorded while the palette or
  // the targets' colours have changed.
  ApplyCurrent();
}

void PaletteControl::OnDisable() { InstantClearState(); }

void PaletteControl::OnFrame() {
  const SelectionState state = CurrentState();
  if (state == lastSelectionState_) return;
  lastSelectionState_ = state;
  Apply(state);
}

void PaletteControl::OnPointerDown(ui::PointerEvent& /*event*/) { isPointerDown_ = true; }
void PaletteControl::OnPointerUp(ui::PointerEvent& /*event*/) { isPointerDown_ = false; }
void PaletteControl::OnPointerEnter(ui::PointerEvent& /*event*/) { isPointerInside_ = true; }
void PaletteControl::OnPointerExit(ui::PointerEvent& /*event*/) { isPointerInside_ = false; }
void PaletteControl::OnSelect() { hasSelection_ = true; }
void PaletteControl::OnDeselect() { hasSelection_ = false; }

}  // namespace utility

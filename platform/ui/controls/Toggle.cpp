/*
 * Keeps an on/off value and settles it with an optional group. Clicks and submits go through
 * SetIsOn, which checks with the group whether the value may go off, stores it, has the group turn
 * the others off, then updates the graphic and raises the event. The group writes back through
 * SetFromGroup, which does not call the group again, so the exchange ends there. Membership
 * follows the enabled state: OnEnable registers, OnDisable unregisters.
 */
#include "platform/ui/controls/Toggle.h"

#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphic/Graphic.h"

namespace ui {

// The copy refers to the same group but is not in its list until OnEnable or SetGroup registers
// it.
Toggle::Toggle(const Toggle& other)
    : engine::Cloneable<Toggle, Selectable>(other),
      PointerClickHandler(other),
      SubmitHandler(other),
      onValueChanged(other.onValueChanged),
      graphic(other.graphic),
      isOn_(other.isOn_),
      group_(other.group_) {}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get(); old != nullptr) old->UnregisterToggle(*this);
  group_ = group;
  // An inactive toggle only remembers the group; OnEnable registers it later.
  if (group != nullptr && IsActive()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  const bool before = isOn_;
  bool value = on;
  ToggleGroup* group = group_.Get();
  if (group != nullptr && group->IsActive() && IsActive()) {
    // The last one on may not go off: with A alone on, SetIsOn(false) finds no other toggle on,
    // value goes back to true, equals before, and the call ends with no event.
    if (!value && !group->allowSwitchOff) {
      bool othersOn = false;
      for (Toggle* t : group->ActiveToggles()) othersOn = othersOn || t != this;
      if (!othersOn) value = true;
    }
  }
  if (value == before) return;
  // Stored before the group is told, so listeners of the toggles being turned off already see this
  // one on.
  isOn_ = value;
  if (value && group != nullptr && group->IsActive() && IsActive()) group->NotifyToggleOn(*this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetFromGroup(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEvent& /*event*/) {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) {
    group->RegisterToggle(*this);
    // Enabling a toggle that is on turns the others off, so among several the last one enabled
    // wins.
    if (isOn_ && group->IsActive()) group->NotifyToggleOn(*this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

}  // namespace ui

/*
 * Keeps the list of registered toggles and holds them to one on at a time. Toggles() builds a
 * fresh vector for each pass, so a listener that registers or unregisters a toggle does not
 * disturb the loop running over it. Values are written through SetFromGroup, which does not come
 * back to the group.
 */
#include "platform/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/controls/Toggle.h"

namespace ui {

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : engine::Cloneable<ToggleGroup, UiBehaviour>(other), allowSwitchOff(other.allowSwitchOff) {}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Entries whose toggle is gone are dropped here. The search below then keeps a toggle from being
  // listed twice, as SetGroup and OnEnable can both register it.
  std::erase_if(toggles_, [](const engine::Ref<Toggle>& r) { return r.Get() == nullptr; });
  for (const auto& r : toggles_) {
    if (r.Get() == &toggle) return;
  }
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [&](const engine::Ref<Toggle>& r) { return r.Get() == nullptr || r.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_) {
    // A toggle queued for destruction stays listed but no longer counts, so it cannot be the one
    // that is on.
    if (Toggle* t = r.Get(); t != nullptr && !t->IsDestroyQueued()) out.push_back(t);
  }
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles()) {
    if (t->IsOn()) out.push_back(t);
  }
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Does not look at allowSwitchOff, so it can leave none on even when that is false.
void ToggleGroup::TurnAllOff(bool notify) {
  for (Toggle* t : Toggles()) t->SetFromGroup(false, notify);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (Toggle* t : Toggles()) {
    if (t != &toggle) t->SetFromGroup(false, notify);
  }
}

// Registration order decides: with A, B and C registered and none on, A is turned on; with B and C
// on, B stays and C goes off.
void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> toggles = Toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
    toggles.front()->SetFromGroup(true, true);
    NotifyToggleOn(*toggles.front());
  }
  // Read again, since listeners called above may have changed which toggles are on.
  const std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) {
    for (Toggle* t : on) {
      if (t != on.front()) t->SetFromGroup(false, true);
    }
  }
}

}  // namespace ui

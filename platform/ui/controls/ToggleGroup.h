#pragma once
// Toggles of which at most one is on. Without allowSwitchOff the last one on stays on, and at its first
// frame, with none on, the group turns the first registered toggle on.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class Toggle;

class ToggleGroup : public engine::Cloneable<ToggleGroup, UiBehaviour> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other);

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Registered toggles in registration order.
  std::vector<Toggle*> Toggles() const;
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void TurnAllOff(bool notify = true);
  // Turns every other toggle off (their events first).
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  void EnsureValidState();

 protected:
  void OnStart() override { EnsureValidState(); }

 private:
  std::vector<engine::Ref<Toggle>> toggles_;
};

}  // namespace ui

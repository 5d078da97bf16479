#pragma once
// An on/off selectable: a click or submit flips it, raising onValueChanged; its graphic (the check mark)
// is shown while on. In a group, turning one on turns the others off first.
#include "platform/engine/core/Ref.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/events/PointerClickHandler.h"
#include "platform/ui/events/SubmitHandler.h"

namespace ui {

class Toggle : public engine::Cloneable<Toggle, Selectable>, public PointerClickHandler, public SubmitHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);

  UiEvent<bool> onValueChanged;
  engine::Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  // The group may keep it on (the last one on without allowSwitchOff); nothing is raised when the value
  // stays what it was.
  void SetIsOn(bool on, bool notify = true);
  void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The graphic may have been given after the toggle was enabled.
  void OnStart() override { ShowGraphic(); }

 private:
  friend class ToggleGroup;
  void ShowGraphic();
  // Sets the value as the group asks, without asking the group again.
  void SetFromGroup(bool on, bool notify);

  bool isOn_ = false;
  engine::Ref<ToggleGroup> group_;
};

}  // namespace ui

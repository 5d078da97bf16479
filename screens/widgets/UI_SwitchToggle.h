#pragma once
// A two-picture switch: "ToggleIsOn" on its animator and imageOn or imageOff shown as its toggle is on
// or off, from creation on.
#include "platform/engine/core/Ref.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Toggle.h"

namespace screens {

class UI_SwitchToggle : public engine::Cloneable<UI_SwitchToggle, ui::UiBehaviour> {
 public:
  UI_SwitchToggle() = default;
  UI_SwitchToggle(const UI_SwitchToggle& other)
      : engine::Cloneable<UI_SwitchToggle, ui::UiBehaviour>(other), imageOn(other.imageOn), imageOff(other.imageOff) {}

  engine::Ref<engine::Node> imageOn;
  engine::Ref<engine::Node> imageOff;
  engine::Ref<ui::Toggle> toggle;
  engine::Ref<ui::Animator> animator;

  void SetToggleIsOnAnimatorBool(bool on);

 protected:
  void OnCreate() override;
};

}  // namespace screens

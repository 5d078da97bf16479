#pragma once
// Animator hook of an animated toggle: keeps "ToggleIsOn" with the toggle at every state, arms the first
// glow on "In", shows it on the first "Loop" and hides the glows on "Out".
#include "platform/engine/core/Ref.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"
#include "platform/ui/controls/Toggle.h"

namespace screens {

class UI_Toggle;

class UI_Toggle_StateBehaviour : public ui::AnimatorStateBehaviour {
 public:
  engine::Ref<ui::Toggle> toggle;
  engine::Ref<UI_Toggle> uI_Toggle;

  void OnStateEnter(ui::Animator& animator, const std::string& state) override;

 private:
  bool looked_ = false;
};

}  // namespace screens

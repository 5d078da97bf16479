#pragma once
// Animator hook of a button's colour states: entering "Loop", "Highlighted", "Pressed", "Selected" or
// "Disabled" applies that colour set of the UI_BtnVisualControl on the animator's node.
#include "platform/engine/core/Ref.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"

namespace screens {

class UI_BtnVisualControl;

class UI_BtnVisualControl_StateBehaviour : public ui::AnimatorStateBehaviour {
 public:
  engine::Ref<UI_BtnVisualControl> ui_BtnVisualControl;

  void OnStateEnter(ui::Animator& animator, const std::string& state) override;

 private:
  bool looked_ = false;
};

}  // namespace screens

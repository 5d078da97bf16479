#include "screens/widgets/UI_BtnVisualControl_StateBehaviour.h"

#include "platform/ui/animation/Animator.h"
#include "screens/widgets/UI_BtnVisualControl.h"

namespace screens {

void UI_BtnVisualControl_StateBehaviour::OnStateEnter(ui::Animator& animator, const std::string& state) {
  if (!looked_) {
    ui_BtnVisualControl = animator.GetComponent<UI_BtnVisualControl>();
    looked_ = true;
  }
  UI_BtnVisualControl* control = ui_BtnVisualControl.Get();
  if (control == nullptr) return;
  if (state == "Loop") {
    control->ChangeToNormalColor();
  } else if (state == "Highlighted") {
    control->ChangeToHighlightedColor();
  } else if (state == "Pressed") {
    control->ChangeToPressedColor();
  } else if (state == "Selected") {
    control->ChangeToSelectedColor();
  } else if (state == "Disabled") {
    control->ChangeToDisabledColor();
  }
}

}  // namespace screens

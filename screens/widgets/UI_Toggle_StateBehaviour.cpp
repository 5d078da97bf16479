#include "screens/widgets/UI_Toggle_StateBehaviour.h"

#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Toggle.h"
#include "screens/widgets/UI_Toggle.h"

namespace screens {

void UI_Toggle_StateBehaviour::OnStateEnter(ui::Animator& animator, const std::string& state) {
  if (!looked_) {
    toggle = animator.GetComponent<ui::Toggle>();
    uI_Toggle = animator.GetComponent<UI_Toggle>();
    looked_ = true;
  }
  if (ui::Toggle* t = toggle.Get()) animator.SetBool(UI_Toggle::kToggleIsOn, t->IsOn());
  UI_Toggle* control = uI_Toggle.Get();
  if (control == nullptr) return;
  if (state == "In") {
    control->isFirstLoop = control->isNeedFirstGlow;
  } else if (state == "Loop") {
    if (control->isFirstLoop) {
      control->SetGlowTipObjs(true);
      control->isFirstLoop = false;
    }
  } else if (state == "Out") {
    control->SetGlowTipObjs(false);
  }
}

}  // namespace screens

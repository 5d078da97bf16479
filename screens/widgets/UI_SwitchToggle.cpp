#include "screens/widgets/UI_SwitchToggle.h"

#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Toggle.h"
#include "screens/widgets/UI_Toggle.h"

namespace screens {

void UI_SwitchToggle::OnCreate() {
  animator = GetComponent<ui::Animator>();
  toggle = GetComponent<ui::Toggle>();
  ui::Toggle* t = toggle.Get();
  if (t == nullptr) return;
  engine::Ref<UI_SwitchToggle> self(this);
  t->onValueChanged.AddListener([self](bool on) {
    if (UI_SwitchToggle* control = self.Get()) control->SetToggleIsOnAnimatorBool(on);
  });
  SetToggleIsOnAnimatorBool(t->IsOn());
}

void UI_SwitchToggle::SetToggleIsOnAnimatorBool(bool on) {
  if (ui::Animator* a = animator.Get()) a->SetBool(UI_Toggle::kToggleIsOn, on);
  if (engine::Node* node = imageOn.Get()) node->SetActive(on);
  if (engine::Node* node = imageOff.Get()) node->SetActive(!on);
}

}  // namespace screens

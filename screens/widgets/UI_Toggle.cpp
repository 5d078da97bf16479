#include "screens/widgets/UI_Toggle.h"

#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Toggle.h"

namespace screens {

UI_Toggle::UI_Toggle(const UI_Toggle& other)
    : engine::Cloneable<UI_Toggle, ui::UiBehaviour>(other),
      toggle(other.toggle),
      animator(other.animator),
      groupActiveToggles(other.groupActiveToggles),
      isFirstLoop(other.isFirstLoop),
      isNeedFirstGlow(other.isNeedFirstGlow),
      GlowTipObjs(other.GlowTipObjs),
      UseAnimatorIsOn(other.UseAnimatorIsOn) {}

void UI_Toggle::OnCreate() {
  toggle = GetComponent<ui::Toggle>();
  animator = GetComponent<ui::Animator>();
}

void UI_Toggle::OnStart() {
  if (ui::Toggle* t = toggle.Get()) {
    engine::Ref<UI_Toggle> self(this);
    t->onValueChanged.AddListener([self](bool on) {
      if (UI_Toggle* control = self.Get()) control->SetToggleIsOnAnimatorBool(on);
    });
    otherUIToggles.clear();
    engine::Node* parent = t->GetNode().Parent();
    std::vector<UI_Toggle*> found;
    if (parent != nullptr) found = parent->GetComponentsInChildren<UI_Toggle>(true);
    for (UI_Toggle* other : found) otherUIToggles.emplace_back(other);
  }
  SetGlowTipObjs(false);
}

void UI_Toggle::OnDisable() {
  SetToggleIsOnAnimatorBool(false);
  if (ui::Toggle* t = toggle.Get()) t->SetIsOn(false);
}

void UI_Toggle::SetGlowTipObjs(bool on) {
  for (const auto& glow : GlowTipObjs) {
    if (engine::Node* node = glow.Get()) node->SetActive(on);
  }
}

void UI_Toggle::SetGroupOtherGlowTipObjs(bool on) {
  for (const auto& other : otherUIToggles) {
    UI_Toggle* toggleOther = other.Get();
    if (toggleOther != nullptr && toggleOther != this) toggleOther->SetGlowTipObjs(on);
  }
}

void UI_Toggle::SetToggleIsOnAnimatorBool(bool on) {
  if (!UseAnimatorIsOn) return;
  if (ui::Animator* a = animator.Get()) a->SetBool(kToggleIsOn, on);
  SetGlowTipObjs(on);
  if (!isFirstLoop) SetGroupOtherGlowTipObjs(false);
}

}  // namespace screens

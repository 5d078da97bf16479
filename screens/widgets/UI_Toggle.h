#pragma once
// An animated toggle: drives the animator bool "ToggleIsOn" from the toggle and shows its glow tips
// while on; once its first loop has passed, turning on hides the glows of the other toggles beside it.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Toggle.h"

namespace screens {

class UI_Toggle : public engine::Cloneable<UI_Toggle, ui::UiBehaviour> {
 public:
  static constexpr const char* kToggleIsOn = "ToggleIsOn";

  UI_Toggle() = default;
  UI_Toggle(const UI_Toggle& other);

  engine::Ref<ui::Toggle> toggle;
  engine::Ref<ui::Animator> animator;
  std::vector<engine::Ref<ui::Toggle>> groupActiveToggles;
  std::vector<engine::Ref<UI_Toggle>> otherUIToggles;
  bool isFirstLoop = true;
  bool isNeedFirstGlow = false;
  std::vector<engine::Ref<engine::Node>> GlowTipObjs;
  bool UseAnimatorIsOn = true;

  void SetGlowTipObjs(bool on);
  void SetGroupOtherGlowTipObjs(bool on);
  void SetToggleIsOnAnimatorBool(bool on);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
};

}  // namespace screens

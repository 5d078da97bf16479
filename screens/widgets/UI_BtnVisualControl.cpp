#include "screens/widgets/UI_BtnVisualControl.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"

namespace screens {

UI_BtnVisualControl::UI_BtnVisualControl(const UI_BtnVisualControl& other)
    : engine::Cloneable<UI_BtnVisualControl, ui::UiBehaviour>(other),
      ui::SelectionStateListener(other),
      toggle(other.toggle),
      button(other.button),
      effectXYOffsetZScale(other.effectXYOffsetZScale),
      usePalette(other.usePalette),
      palette(other.palette),
      mainGradientComponent(other.mainGradientComponent),
      shadowImage(other.shadowImage),
      shadowComponent(other.shadowComponent) {}

void UI_BtnVisualControl::OnStart() {
  toggle = GetComponent<ui::Toggle>();
  button = GetComponent<ui::Button>();
  if (ui::Toggle* t = toggle.Get()) {
    engine::Ref<UI_BtnVisualControl> self(this);
    t->onValueChanged.AddListener([self](bool on) {
      if (UI_BtnVisualControl* control = self.Get()) control->PlayClickEffectToggleOn(on);
    });
  }
}

void UI_BtnVisualControl::SetPalette(UI_BtnVisualControlPalette* value) {
  palette = value;
  ChangeToNormalColor();
}

bool UI_BtnVisualControl::CheckIsSetupVaild() {
  if (usePalette && palette.Get() == nullptr) {
    engine::Log::Warning(kNoPaletteWarning, this);
    return false;
  }
  return true;
}

void UI_BtnVisualControl::ChangeTo(SetOf set) {
  if (!usePalette || !CheckIsSetupVaild()) return;
  const utility::SelectablePalette::PaletteSet colours = (palette.Get()->*set)();
  ChangeColor(colours.shadowColor, colours.color1, colours.color2);
}

void UI_BtnVisualControl::ChangeToNormalColor() { ChangeTo(&utility::SelectablePalette::GetNormalColor); }
void UI_BtnVisualControl::ChangeToHighlightedColor() { ChangeTo(&utility::SelectablePalette::GetHighlightedColor); }
void UI_BtnVisualControl::ChangeToPressedColor() { ChangeTo(&utility::SelectablePalette::GetPressedColor); }
void UI_BtnVisualControl::ChangeToSelectedColor() { ChangeTo(&utility::SelectablePalette::GetSelectedColor); }
void UI_BtnVisualControl::ChangeToDisabledColor() { ChangeTo(&utility::SelectablePalette::GetDisabledColor); }

void UI_BtnVisualControl::ChangeColor(engine::Color shadow, engine::Color gradient1, engine::Color gradient2) {
  utility::SelectablePalette::ChangeColor({shadow, gradient1, gradient2}, shadowImage.Get(), shadowComponent.Get(),
                                          mainGradientComponent.Get());
}

void UI_BtnVisualControl::PlayClickEffectToggleOn(bool /*on*/) {}

void UI_BtnVisualControl::OnSelectionStateChanged(ui::SelectionState state) {
  switch (state) {
    case ui::SelectionState::Normal:
      ChangeToNormalColor();
      break;
    case ui::SelectionState::Highlighted:
      ChangeToHighlightedColor();
      break;
    case ui::SelectionState::Pressed:
      ChangeToPressedColor();
      break;
    case ui::SelectionState::Selected:
      ChangeToSelectedColor();
      break;
    case ui::SelectionState::Disabled:
      ChangeToDisabledColor();
      break;
  }
}

}  // namespace screens

#pragma once
// Colours a button or toggle face from a palette by its state: the shadow image, the shadow effect and
// the face's two-colour gradient. Driven by the animator state hook, or, without an animator, by the
// selectable's own state changes.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec3.h"
#include "platform/ui/controls/SelectionStateListener.h"
#include "platform/ui/core/UiBehaviour.h"
#include "screens/widgets/UI_BtnVisualControlPalette.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"

namespace screens {

class UI_BtnVisualControl : public engine::Cloneable<UI_BtnVisualControl, ui::UiBehaviour>, public ui::SelectionStateListener {
 public:
  static constexpr const char* kNoPaletteWarning = "這個按鈕好像有用調色盤，但並沒有設定調色盤參數喔！";

  UI_BtnVisualControl() = default;
  UI_BtnVisualControl(const UI_BtnVisualControl& other);

  engine::Ref<ui::Toggle> toggle;
  engine::Ref<ui::Button> button;
  engine::Vec3 effectXYOffsetZScale{0.0f, 0.0f, 1.0f};
  bool usePalette = true;
  engine::Ref<UI_BtnVisualControlPalette> palette;
  engine::Ref<ui::Gradient> mainGradientComponent;
  engine::Ref<ui::Image> shadowImage;
  engine::Ref<ui::Shadow> shadowComponent;

  void SetPalette(UI_BtnVisualControlPalette* value);
  void ChangeToNormalColor();
  void ChangeToHighlightedColor();
  void ChangeToPressedColor();
  void ChangeToSelectedColor();
  void ChangeToDisabledColor();
  void ChangeColor(engine::Color shadow, engine::Color gradient1, engine::Color gradient2);
  // Whether a palette is there when one is used; warns when it is not.
  bool CheckIsSetupVaild();
  void PlayClickEffectToggleOn(bool on);

  void OnSelectionStateChanged(ui::SelectionState state) override;

 protected:
  void OnStart() override;

 private:
  using SetOf = utility::SelectablePalette::PaletteSet (utility::SelectablePalette::*)() const;
  void ChangeTo(SetOf set);
};

}  // namespace screens

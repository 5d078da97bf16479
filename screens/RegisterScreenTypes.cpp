#include "screens/RegisterScreenTypes.h"

#include "platform/engine/core/TypeRegistry.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"
#include "platform/ui/text/Label.h"
#include "screens/widgets/ReferenceLinker.h"
#include "screens/widgets/UI_BtnVisualControl.h"
#include "screens/widgets/UI_BtnVisualControlPalette.h"
#include "screens/widgets/UI_BtnVisualControl_StateBehaviour.h"
#include "screens/widgets/UI_SkewedImage.h"
#include "screens/widgets/UI_SwitchToggle.h"
#include "screens/widgets/UI_TextShadow.h"
#include "screens/widgets/UI_Toggle.h"
#include "screens/widgets/UI_Toggle_StateBehaviour.h"

namespace screens {
namespace {

void RegisterWidgets(engine::TypeRegistry& types) {
  using Palette = UI_BtnVisualControlPalette;
  types.Add<Palette>("screens.UI_BtnVisualControlPalette")
      .Property("normalColorV1", &Palette::normalColorV1)
      .Property("normalColorV2", &Palette::normalColorV2)
      .Property("shadowNormalColor", &Palette::shadowNormalColor)
      .Property("disabledColorV1", &Palette::disabledColorV1)
      .Property("disabledColorV2", &Palette::disabledColorV2)
      .Property("shadowDisabledColor", &Palette::shadowDisabledColor)
      .Property("addHighlightedColor", &Palette::addHighlightedColor)
      .Property("addPressedColor", &Palette::addPressedColor);
  types.Add<UI_BtnVisualControl>("screens.UI_BtnVisualControl")
      .Base<ui::UiBehaviour>()
      .Property("effectXYOffsetZScale", &UI_BtnVisualControl::effectXYOffsetZScale)
      .Property("usePalette", &UI_BtnVisualControl::usePalette)
      .Property("palette", &UI_BtnVisualControl::palette)
      .Property("mainGradientComponent", &UI_BtnVisualControl::mainGradientComponent)
      .Property("shadowImage", &UI_BtnVisualControl::shadowImage)
      .Property("shadowComponent", &UI_BtnVisualControl::shadowComponent)
      .Handler("ChangeToNormalColor", &UI_BtnVisualControl::ChangeToNormalColor)
      .Handler("ChangeToHighlightedColor", &UI_BtnVisualControl::ChangeToHighlightedColor)
      .Handler("ChangeToPressedColor", &UI_BtnVisualControl::ChangeToPressedColor)
      .Handler("ChangeToSelectedColor", &UI_BtnVisualControl::ChangeToSelectedColor)
      .Handler("ChangeToDisabledColor", &UI_BtnVisualControl::ChangeToDisabledColor);
  types.Add<UI_Toggle>("screens.UI_Toggle")
      .Base<ui::UiBehaviour>()
      .Property("isFirstLoop", &UI_Toggle::isFirstLoop)
      .Property("isNeedFirstGlow", &UI_Toggle::isNeedFirstGlow)
      .Property("UseAnimatorIsOn", &UI_Toggle::UseAnimatorIsOn)
      .Handler("SetGlowTipObjs", &UI_Toggle::SetGlowTipObjs)
      .Handler("SetGroupOtherGlowTipObjs", &UI_Toggle::SetGroupOtherGlowTipObjs)
      .Handler("SetToggleIsOnAnimatorBool", &UI_Toggle::SetToggleIsOnAnimatorBool);
  types.Add<UI_SwitchToggle>("screens.UI_SwitchToggle")
      .Base<ui::UiBehaviour>()
      .Property("imageOn", &UI_SwitchToggle::imageOn)
      .Property("imageOff", &UI_SwitchToggle::imageOff)
      .Handler("SetToggleIsOnAnimatorBool", &UI_SwitchToggle::SetToggleIsOnAnimatorBool);
  types.Add<UI_SkewedImage>("screens.UI_SkewedImage")
      .Base<ui::Image>()
      .Property("skewX", &UI_SkewedImage::skewX)
      .Property("skewY", &UI_SkewedImage::skewY);
  types.Add<UI_TextShadow>("screens.UI_TextShadow").Base<ui::UiBehaviour>().Property("shadowTarget", &UI_TextShadow::shadowTarget);
  types.Add<ReferenceLinker>("screens.ReferenceLinker").Base<ui::UiBehaviour>().Property("useCache", &ReferenceLinker::useCache);
  types.Add<UI_BtnVisualControl_StateBehaviour>("UI_BtnVisualControl_StateBehaviour").Base<ui::AnimatorStateBehaviour>();
  types.Add<UI_Toggle_StateBehaviour>("UI_Toggle_StateBehaviour").Base<ui::AnimatorStateBehaviour>();
}

}  // namespace

void RegisterScreenTypes(engine::TypeRegistry& types) {
  if (types.Find<UI_BtnVisualControl>() != nullptr) return;
  RegisterWidgets(types);
}

}  // namespace screens

#include "screens/RegisterScreenTypes.h"

#include <mutex>

#include "pages/asset/PageRequirements.h"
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
#include "screens/dialogs/UI_MessageBox.h"
#include "screens/dialogs/UI_Tutorial.h"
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

void RegisterDialogs(engine::TypeRegistry& types) {
  types.Add<UI_MessageBox>("screens.UI_MessageBox")
      .Base<ui::UiBehaviour>()
      .Property("image", &UI_MessageBox::image)
      .Property("btnTemplate", &UI_MessageBox::btnTemplate)
      .Property("btnHroizonContainer", &UI_MessageBox::btnHroizonContainer)
      .Property("btnVerticalContainer", &UI_MessageBox::btnVerticalContainer)
      .Property("titleLocalize", &UI_MessageBox::titleLocalize)
      .Property("contentLocalize", &UI_MessageBox::contentLocalize)
      .Property("closeOnAnyBtnClick", &UI_MessageBox::closeOnAnyBtnClick);
  types.Add<UI_Tutorial>("screens.UI_Tutorial")
      .Base<ui::UiBehaviour>()
      .Property("tipsData", &UI_Tutorial::tipsData)
      .Property("image", &UI_Tutorial::image)
      .Property("loadingImage", &UI_Tutorial::loadingImage)
      .Property("videoImage", &UI_Tutorial::videoImage)
      .Property("titleText", &UI_Tutorial::titleText)
      .Property("tipText", &UI_Tutorial::tipText)
      .Property("nextBtn", &UI_Tutorial::nextBtn)
      .Property("finishBtn", &UI_Tutorial::finishBtn)
      .Property("nextBtnViewElement", &UI_Tutorial::nextBtnViewElement)
      .Property("finishBtnViewElement", &UI_Tutorial::finishBtnViewElement)
      .Property("videoPlayer", &UI_Tutorial::videoPlayer)
      .Property("DotTemplate", &UI_Tutorial::DotTemplate)
      .Property("dotRoot", &UI_Tutorial::dotRoot)
      .Property("currentStep", &UI_Tutorial::currentStep)
      .Property("isFinish", &UI_Tutorial::isFinish)
      .Handler("NextStep", &UI_Tutorial::NextStep)
      .Handler("FinishStep", &UI_Tutorial::FinishStep);
}

}  // namespace

void RegisterScreenTypes(engine::TypeRegistry& types) {
  if (types.Find<UI_BtnVisualControl>() != nullptr) return;
  RegisterWidgets(types);
  RegisterDialogs(types);
}

void RequireScreenPages() {
  static std::once_flag once;
  std::call_once(once, [] {
    using Kind = pages::PageRequirements::Kind;
    pages::PageRequirements::RequirePage(UI_MessageBox::kPage, Kind::Overlay);
    pages::PageRequirements::RequirePage(UI_Tutorial::kPage, Kind::Overlay);
    pages::PageRequirements::RequireUniqueComponent(UI_MessageBox::kPage, "UI_MessageBox");
    pages::PageRequirements::RequireUniqueComponent(UI_Tutorial::kPage, "UI_Tutorial");
  });
}

}  // namespace screens

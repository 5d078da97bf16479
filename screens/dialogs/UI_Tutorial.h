#pragma once
// The help overlay of a play mode, on the root of the unique element of the overlay page "Tutorial": it
// steps through the mode's tutorial (picture, video, tip, one dot per step) and its Show routine ends
// when the player has pressed finish.
#include <vector>

#include "pages/element/IViewElementInjectable.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/video/VideoPlayer.h"
#include "systems/player/PlayModeData.h"
#include "systems/tips/TipsData.h"

namespace screens {

class UI_Tutorial : public engine::Cloneable<UI_Tutorial, ui::UiBehaviour>, public pages::IViewElementInjectable {
 public:
  static constexpr const char* kPage = "Tutorial";
  static constexpr const char* kTipsAsset = "asset:tips";

  UI_Tutorial() = default;
  // The editor fields.
  UI_Tutorial(const UI_Tutorial& other);

  // Editor fields. tipsData left empty is taken from the loaded tips at first use.
  engine::Ref<systems::TipsData> tipsData;
  engine::Ref<ui::Image> image;
  engine::Ref<ui::Image> loadingImage;
  engine::Ref<ui::RawImage> videoImage;
  engine::Ref<ui::LocalizedText> titleText;
  engine::Ref<ui::LocalizedText> tipText;
  engine::Ref<ui::Button> nextBtn;
  engine::Ref<ui::Button> finishBtn;
  engine::Ref<pages::ViewElement> nextBtnViewElement;
  engine::Ref<pages::ViewElement> finishBtnViewElement;
  engine::Ref<ui::VideoPlayer> videoPlayer;
  engine::Ref<ui::Toggle> DotTemplate;
  engine::Ref<engine::Transform> dotRoot;

  // State.
  systems::TutorialData currentTutorialData;
  int currentStep = 0;
  bool isFinish = false;
  std::vector<engine::Ref<ui::Toggle>> dots;
  tween::Tween imageTween;

  // The caller starts it on a component of its own.
  engine::Routine Show(const systems::PlayModeData& mode);
  void NextStep();
  void FinishStep();

 protected:
  void OnCreate() override;

 private:
  int Steps() const { return static_cast<int>(currentTutorialData.itemTips.size()); }
  void ShowStep();
  void SwapToFinish();
  void MakeDots();
  systems::TipsData* Tips();
};

}  // namespace screens

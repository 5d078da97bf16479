#include "screens/dialogs/UI_Tutorial.h"

#include <algorithm>
#include <string>

#include "pages/changer/OverlayPageChanger.h"
#include "pages/controller/ViewControllerBase.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/graphic/SpriteAsset.h"

namespace screens {

UI_Tutorial::UI_Tutorial(const UI_Tutorial& other)
    : engine::Cloneable<UI_Tutorial, ui::UiBehaviour>(other),
      pages::IViewElementInjectable(other),
      tipsData(other.tipsData),
      image(other.image),
      loadingImage(other.loadingImage),
      videoImage(other.videoImage),
      titleText(other.titleText),
      tipText(other.tipText),
      nextBtn(other.nextBtn),
      finishBtn(other.finishBtn),
      nextBtnViewElement(other.nextBtnViewElement),
      finishBtnViewElement(other.finishBtnViewElement),
      videoPlayer(other.videoPlayer),
      DotTemplate(other.DotTemplate),
      dotRoot(other.dotRoot) {}

void UI_Tutorial::OnCreate() {
  engine::Ref<UI_Tutorial> self(this);
  if (ui::Button* next = nextBtn.Get()) {
    next->onClick.AddListener([self] {
      if (UI_Tutorial* t = self.Get()) t->NextStep();
    });
  }
  if (ui::Button* finish = finishBtn.Get()) {
    finish->onClick.AddListener([self] {
      if (UI_Tutorial* t = self.Get()) t->FinishStep();
    });
  }
  if (ui::VideoPlayer* player = videoPlayer.Get()) {
    player->prepareCompleted.Connect([self] {
      UI_Tutorial* t = self.Get();
      if (t != nullptr && t->loadingImage.Get() != nullptr) t->loadingImage.Get()->SetEnabled(false);
    });
    player->errorReceived.Connect([self] {
      UI_Tutorial* t = self.Get();
      if (t == nullptr) return;
      if (ui::RawImage* surface = t->videoImage.Get()) surface->GetNode().SetActive(false);
      if (ui::Image* loading = t->loadingImage.Get()) loading->SetEnabled(false);
    });
  }
}

systems::TipsData* UI_Tutorial::Tips() {
  if (tipsData.Get() == nullptr) tipsData = engine::AssetRegistry::Load<systems::TipsData>(kTipsAsset);
  return tipsData.Get();
}

engine::Routine UI_Tutorial::Show(const systems::PlayModeData& mode) {
  const std::string id = mode.id;
  if (ui::RawImage* surface = videoImage.Get()) surface->GetNode().SetActive(true);
  currentStep = 0;
  isFinish = false;
  if (ui::LocalizedText* title = titleText.Get()) title->SetTerm("Mode/" + id);
  systems::TipsData* tips = Tips();
  currentTutorialData = tips != nullptr ? tips->GetTutorialData(id) : systems::TutorialData{};
  if (Steps() == 0) {
    // Nothing to show: a page of no step would read past the list.
    engine::Log::Warning("The play mode " + id + " has no tutorial", this);
    co_return;
  }
  MakeDots();
  ShowStep();
  utility::WaitForStandardYieldInstruction shown = pages::ViewControllerBase::OverlayPageChanger()->SetPage(kPage).Show(true);
  co_await shown;
  if (Steps() <= 1) SwapToFinish();
  auto finished = [self = engine::Ref<UI_Tutorial>(this)] { return self.Get() == nullptr || self.Get()->isFinish; };
  co_await engine::WaitUntil(finished);
}

void UI_Tutorial::MakeDots() {
  ui::Toggle* dotTemplate = DotTemplate.Get();
  if (dotTemplate == nullptr) return;
  dotTemplate->GetNode().SetActive(false);
  while (static_cast<int>(dots.size()) < Steps()) {
    engine::Node* made = engine::Instantiate(dotTemplate->GetNode(), engine::Vec3{}, engine::Quat::Identity(), dotRoot.Get());
    dots.emplace_back(made->GetComponent<ui::Toggle>());
  }
  for (std::size_t i = 0; i < dots.size(); ++i) {
    if (ui::Toggle* dot = dots[i].Get()) dot->GetNode().SetActive(static_cast<int>(i) < Steps());
  }
}

void UI_Tutorial::ShowStep() {
  const systems::ItemTips& step = currentTutorialData.itemTips[static_cast<std::size_t>(currentStep)];
  if (ui::Image* picture = image.Get()) {
    auto* sprite = dynamic_cast<ui::SpriteAsset*>(step.Icon.Get());
    picture->SetSprite(sprite != nullptr ? sprite->sprite : nullptr);
  }
  const bool hasClip = step.videoClip.Get() != nullptr;
  if (ui::VideoPlayer* player = videoPlayer.Get()) player->SetClip(step.videoClip.Get());
  if (ui::RawImage* surface = videoImage.Get()) surface->SetEnabled(hasClip);
  if (ui::Image* loading = loadingImage.Get()) loading->SetEnabled(hasClip);
  if (ui::Image* picture = image.Get()) {
    engine::Transform& transform = picture->GetTransform();
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (!imageTween.IsActive()) imageTween = tween::PunchScale(transform, {0.1f, 0.1f, 0.1f}, 0.4, 4, 1.0f).KeepOnComplete();
    imageTween.Restart();
  }
  if (ui::LocalizedText* tip = tipText.Get()) tip->SetTerm(step.term);
  for (const auto& dot : dots) {
    if (ui::Toggle* d = dot.Get()) d->SetIsOn(false);
  }
  if (currentStep < static_cast<int>(dots.size())) {
    if (ui::Toggle* d = dots[static_cast<std::size_t>(currentStep)].Get()) d->SetIsOn(true);
  }
}

void UI_Tutorial::SwapToFinish() {
  // Left in place, not pooled: these nested elements belong to the tutorial's element.
  if (pages::ViewElement* next = nextBtnViewElement.Get()) next->OnLeave(false);
  if (pages::ViewElement* finish = finishBtnViewElement.Get()) finish->OnShow();
}

void UI_Tutorial::NextStep() {
  if (Steps() == 0) return;
  currentStep = std::clamp(currentStep + 1, 0, std::max(0, Steps() - 1));
  ShowStep();
  if (Steps() == currentStep + 1) SwapToFinish();
}

void UI_Tutorial::FinishStep() {
  engine::Ref<UI_Tutorial> self(this);
  pages::ViewControllerBase::OverlayPageChanger()
      ->SetPage(kPage)
      .OnComplete([self] {
        if (UI_Tutorial* t = self.Get()) t->isFinish = true;
      })
      .Leave();
}

}  // namespace screens

#include "content/player/PlayerLabels.h"

#include "content/player/PlayerTemplate.h"
#include "content/ui/TemplateParts.h"
#include "content/ui/UiRect.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/look/FreezeRotation.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/indicator/IndicatorTarget.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/AnimatorController.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"

namespace content {
namespace {

// Turned towards the arena camera, which looks down at the arena from its near side.
constexpr engine::Vec3 kFacing{45.0f, 0.0f, 0.0f};

engine::Node* WorldCanvas(const char* name, engine::Node& parent, engine::Vec2 size, float height) {
  engine::Node* node = engine::Node::CreateUI(name, &parent.GetTransform());
  node->GetRectTransform()->SetSizeDelta(size);
  node->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  node->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
  node->GetTransform().SetLocalScale(engine::Vec3::One() * PlayerLabels::kCanvasScale);
  node->AddComponent<gameplay::FacingCamera>()->rotation = kFacing;
  return node;
}

ui::Label* Label(const char* name, engine::Node& parent, const UiRect& place, float size) {
  engine::Node* node = TemplateParts::Rect(name, parent, place);
  auto* label = node->AddComponent<ui::Label>();
  label->SetFontSize(size);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  return label;
}

ui::AnimationCurveBinding Curve(const char* property, std::vector<ui::AnimationKey> keys) {
  ui::AnimationCurveBinding curve;
  curve.type = "UI.RectTransform";
  curve.property = property;
  curve.keys = std::move(keys);
  return curve;
}

// "Idle" bobs the labels; "Welcome" makes them pulse while the lobby's welcome view shows.
ui::AnimatorController* IdleController() {
  auto* controller = engine::DataAsset::Create<ui::AnimatorController>();
  controller->SetName("PlayerIdle");
  const float y = kPlayerHeight + 1.0f;
  controller->clips = {
      {"Idle", 2.0f, true, {Curve("localPosition.y", {{0.0f, y}, {1.0f, y + 0.12f}, {2.0f, y}})}},
      {"Welcome", 0.6f, true,
       {Curve("localScale.x", {{0.0f, 0.01f}, {0.3f, 0.013f}, {0.6f, 0.01f}}),
        Curve("localScale.y", {{0.0f, 0.01f}, {0.3f, 0.013f}, {0.6f, 0.01f}})}},
  };
  controller->states = {{"Idle", "Idle", 1.0f, {}}, {"Welcome", "Welcome", 1.0f, {}}};
  controller->defaultState = "Idle";
  return controller;
}

}  // namespace

void PlayerLabels::Add(engine::Node& root, gameplay::PlayerController& player) {
  engine::Node* info = WorldCanvas("infoCanvas", *player.playerInfo, {300.0f, 140.0f}, kPlayerHeight + 1.0f);
  auto* name = Label("labelName", *info, UiRect::Top(300.0f, 56.0f), 44.0f);
  name->SetRichText(true);
  player.labelName = engine::Ref<ui::Label>(name);
  player.labelStarRank = engine::Ref<ui::Label>(Label("labelStarRank", *info, UiRect::Centre(300.0f, 40.0f, 0.0f, -6.0f), 32.0f));
  player.arrowInfo = engine::Ref<ui::Image>(
      TemplateParts::Image("arrowInfo", *info, UiRect::Centre(28.0f, 18.0f, 0.0f, -54.0f), engine::Color::White()));
  auto* animator = info->AddComponent<ui::Animator>();
  animator->SetController(IdleController());
  player.animator = engine::Ref<ui::Animator>(animator);

  engine::Node* you = WorldCanvas("youCanvas", *player.youHint, {160.0f, 90.0f}, kPlayerHeight + 0.6f);
  player.textYouHint = engine::Ref<ui::Label>(Label("textYouHint", *you, UiRect::Top(160.0f, 50.0f), 40.0f));
  player.arrowYouHint = engine::Ref<ui::Image>(
      TemplateParts::Image("arrowYouHint", *you, UiRect::Centre(28.0f, 18.0f, 0.0f, -28.0f), engine::Color::White()));

  player.indicator = engine::Ref<indicator::IndicatorTarget>(root.AddComponent<indicator::IndicatorTarget>());
}

}  // namespace content

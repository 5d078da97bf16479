#include "content/arena/ArenaZoneTemplates.h"

#include <memory>

#include "content/arena/ArenaLayers.h"
#include "content/arena/ArenaSounds.h"
#include "content/arena/ArenaSpawnIds.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/zones/BounceForceTrigger.h"
#include "gameplay/arena/zones/CircularBounceTrigger.h"
#include "gameplay/arena/zones/ConstantForceTrigger.h"
#include "gameplay/arena/zones/PlayerJumpTrigger.h"
#include "gameplay/arena/zones/Stamper.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/tween/TweenComponent.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/AnimatorController.h"

namespace content {
namespace {

constexpr float kStamperUp = 4.0f;
constexpr float kStamperDown = 0.6f;

engine::Template* Defined(const char* name, const engine::Template::Builder& build) {
  if (engine::Template* t = engine::Template::Find(name)) return t;
  return engine::Template::Define(name, build);
}

void Zone(engine::Node& root, const char* tag) {
  root.SetLayer(ArenaLayers::kZone);
  root.SetTag(tag);
}

physics::BoxCollider* TriggerBox(engine::Node& node, engine::Vec3 size, engine::Vec3 center = {}) {
  auto* box = node.AddComponent<physics::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(center);
  return box;
}

engine::Node* Look(engine::Node& root, render::PrimitiveType shape, engine::Vec3 scale, engine::Vec3 at) {
  engine::Node* view = engine::Node::Create("View", &root.GetTransform());
  view->GetTransform().SetLocalScale(scale);
  view->GetTransform().SetLocalPosition(at);
  view->AddComponent<render::MeshRenderer>()->SetMesh(render::PrimitiveMesh::Make(shape));
  return view;
}

// The pad's squash when something bounces off it; played by the zone, never on its own.
void Squash(engine::Node& view) {
  auto* punch = view.AddComponent<tween::TweenComponent>();
  punch->kind = tween::TweenComponent::Kind::PunchScale;
  punch->endValue = {0.3f, -0.4f, 0.3f};
  punch->duration = 0.4;
  punch->autoPlay = false;
}

void BuildBouncePad(engine::Node& root) {
  Zone(root, gameplay::TagDefine::triggerableTag);
  TriggerBox(root, {3.0f, 1.0f, 3.0f}, {0.0f, 1.5f, 0.0f});
  root.AddComponent<gameplay::BounceForceTrigger>()->forceToAdd = {0.0f, 30.0f, 0.0f};
  Squash(*Look(root, render::PrimitiveType::Cube, {3.0f, 0.2f, 3.0f}, {0.0f, 1.1f, 0.0f}));
}

void BuildBumper(engine::Node& root) {
  Zone(root, gameplay::TagDefine::triggerableTag);
  auto* sphere = root.AddComponent<physics::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(1.5f);
  sphere->SetCenter({0.0f, 1.5f, 0.0f});
  root.AddComponent<gameplay::CircularBounceTrigger>()->bounceForce = 20.0f;
  Look(root, render::PrimitiveType::Cylinder, {2.4f, 1.0f, 2.4f}, {0.0f, 1.5f, 0.0f});
}

void BuildForceZone(engine::Node& root) {
  Zone(root, gameplay::TagDefine::triggerableTag);
  TriggerBox(root, {6.0f, 2.0f, 6.0f}, {0.0f, 2.0f, 0.0f});
  root.AddComponent<gameplay::ConstantForceTrigger>()->forceToAdd = {0.0f, 0.0f, 10.0f};
  Look(root, render::PrimitiveType::Quad, {6.0f, 6.0f, 1.0f}, {0.0f, 1.05f, 0.0f})
      ->GetTransform()
      .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

void BuildJumpPad(engine::Node& root) {
  Zone(root, gameplay::TagDefine::triggerableTag);
  TriggerBox(root, {2.0f, 1.0f, 2.0f}, {0.0f, 1.5f, 0.0f});
  root.AddComponent<gameplay::PlayerJumpTrigger>();
  Look(root, render::PrimitiveType::Cylinder, {2.0f, 0.1f, 2.0f}, {0.0f, 1.05f, 0.0f});
}

void BuildRevertZone(engine::Node& root) {
  Zone(root, gameplay::TagDefine::revertZone);
  TriggerBox(root, {1.0f, 2.0f, 1.0f});
}

// The head rests up in Idle, drops in Hit and rises in End.
ui::AnimatorController* StamperAnimation() {
  auto* controller = engine::DataAsset::Create<ui::AnimatorController>();
  controller->parameters = {{gameplay::Stamper::trigger_Hit, ui::AnimatorParameterType::Trigger, 0.0f},
                            {gameplay::Stamper::trigger_End, ui::AnimatorParameterType::Trigger, 0.0f}};
  const auto move = [](const char* name, float from, float to, float length) {
    ui::AnimationClipData clip;
    clip.name = name;
    clip.length = length;
    clip.curves.push_back({"Head", "UI.RectTransform", "localPosition.y", false, {{0.0f, from}, {length, to}}});
    return clip;
  };
  controller->clips = {move("Idle", kStamperUp, kStamperUp, 1.0f), move("Hit", kStamperUp, kStamperDown, 0.12f),
                       move("End", kStamperDown, kStamperUp, 1.0f)};
  controller->states = {{"Idle", "Idle", 1.0f, {}}, {"Hit", "Hit", 1.0f, {}}, {"End", "End", 1.0f, {}}};
  controller->defaultState = "Idle";
  ui::AnimatorTransition hit;
  hit.from = "Idle";
  hit.to = "Hit";
  hit.conditions = {{ui::ConditionMode::If, gameplay::Stamper::trigger_Hit, 0.0f}};
  ui::AnimatorTransition end;
  end.from = "Hit";
  end.to = "End";
  end.conditions = {{ui::ConditionMode::If, gameplay::Stamper::trigger_End, 0.0f}};
  ui::AnimatorTransition idle;
  idle.from = "End";
  idle.to = "Idle";
  idle.hasExitTime = true;
  idle.exitTime = 1.0f;
  controller->transitions = {hit, end, idle};
  return controller;
}

void BuildStamper(engine::Node& root) {
  root.SetLayer(ArenaLayers::kZone);
  TriggerBox(root, {3.0f, 4.0f, 3.0f}, {0.0f, 2.0f, 0.0f});
  root.AddComponent<physics::RigidBody>()->SetIsKinematic(true);
  root.AddComponent<net::NetIdentity>()->assetId = ArenaSpawnIds::kStamper;
  auto* stamper = root.AddComponent<gameplay::Stamper>();
  stamper->warningSfx = ArenaTone("stamper/Warning", 880.0f, 660.0f, 0.5f);
  stamper->hitSfx = ArenaTone("stamper/Hit", 140.0f, 50.0f, 0.35f);
  engine::Node* rig = engine::Node::CreateUI("Animator", &root.GetTransform());
  rig->AddComponent<ui::Animator>()->SetController(StamperAnimation());
  engine::Node* head = engine::Node::CreateUI("Head", &rig->GetTransform());
  head->GetTransform().SetLocalPosition({0.0f, kStamperUp, 0.0f});
  head->SetLayer(ArenaLayers::kZone);
  head->SetTag(gameplay::TagDefine::stamper);
  TriggerBox(*head, {3.0f, 1.0f, 3.0f});
  Look(*head, render::PrimitiveType::Cube, {3.0f, 1.0f, 3.0f}, {});
}

}  // namespace

void DefineArenaZoneTemplates() {
  Defined("zone/BouncePad", BuildBouncePad);
  Defined("zone/Bumper", BuildBumper);
  Defined("zone/ForceZone", BuildForceZone);
  Defined("zone/JumpPad", BuildJumpPad);
  Defined("zone/RevertZone", BuildRevertZone);
  Defined("stamper/Stamper", BuildStamper);
}

engine::Node* PlaceRevertZone(engine::Transform& arena, engine::Vec2Int largestArena) {
  DefineArenaZoneTemplates();
  engine::Node* zone = engine::Instantiate(*engine::Template::Find("zone/RevertZone"), &arena);
  zone->GetTransform().SetPosition({0.0f, -10.0f, 0.0f});
  zone->GetTransform().SetLocalScale(
      {static_cast<float>(largestArena.x) + 20.0f, 1.0f, static_cast<float>(largestArena.y) + 20.0f});
  return zone;
}

}  // namespace content

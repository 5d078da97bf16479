#include "content/player/PlayerTemplate.h"

#include "content/arena/ArenaSpawnIds.h"
#include "framework/ApplicationAutoInjecter.h"
#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace content {

engine::Template& DefinePlayerTemplate() {
  if (engine::Template* existing = engine::Template::Find(kPlayerTemplate)) return *existing;
  return *engine::Template::Define(kPlayerTemplate, [](engine::Node& root) {
    root.SetTag("Player");
    root.SetLayer(gameplay::PlayerController::kLayerColoured);
    root.AddComponent<net::NetIdentity>()->assetId = ArenaSpawnIds::kPlayer;
    auto* body = root.AddComponent<physics::RigidBody>();
    body->SetIsKinematic(true);
    body->SetMass(1.0f);
    body->SetLockRotation({true, true, true});
    body->SetContinuousCollision(true);
    auto* capsule = root.AddComponent<physics::CapsuleCollider>();
    capsule->SetRadius(kPlayerRadius);
    capsule->SetHeight(kPlayerHeight);
    capsule->SetCenter({0.0f, kPlayerHeight * 0.5f, 0.0f});
    auto* player = root.AddComponent<gameplay::PlayerController>();
    player->mode = physics::ForceMode::VelocityChange;
    player->moveSpeed = 16.0f;
    player->discalSpeed = 3.0f;
    player->lookUpThreshHold = {5.0f, 40.0f};
    player->speedLineRange = {5.0f, 50.0f};
    root.AddComponent<net::PositionSync>();
    // Hands the zones the player's trigger contacts.
    root.AddComponent<gameplay::TriggerSender>();
    const auto child = [&root](const char* name, bool active) {
      engine::Node* node = engine::Node::Create(name, &root.GetTransform());
      node->SetActive(active);
      return engine::Ref<engine::Node>(node);
    };
    player->bubbleEffect = child("bubbleEffect", false);
    player->colorEffectRoot = child("colorEffectRoot", true);
    player->playerInfo = child("playerInfo", false);
    player->youHint = child("youHint", false);
    player->crown = child("crown", false);
    // Players push each other only through these spheres, whose layer meets only itself.
    engine::Ref<engine::Node> trigger = child("PlayerTrigger", true);
    trigger->SetTag("Player");
    trigger->SetLayer(kPlayerTriggerLayer);
    auto* sphere = trigger->AddComponent<physics::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(kPlayerTriggerRadius);
    sphere->SetCenter({0.0f, kPlayerHeight * 0.5f, 0.0f});
    engine::Ref<engine::Node> view = child("characterViewRoot", true);
    player->characterViewRoot = engine::Ref<engine::Transform>(&view->GetTransform());
    engine::Node::Create("Body", &view->GetTransform());
    // Last, so that every behaviour above exists when it injects at creation.
    root.AddComponent<framework::ApplicationAutoInjecter>();
  });
}

}  // namespace content

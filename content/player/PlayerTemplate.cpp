#include "content/player/PlayerTemplate.h"

#include "content/arena/ArenaSpawnIds.h"
#include "framework/ApplicationAutoInjecter.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"

namespace content {

engine::Template& DefinePlayerTemplate() {
  if (engine::Template* existing = engine::Template::Find(kPlayerTemplate)) return *existing;
  return *engine::Template::Define(kPlayerTemplate, [](engine::Node& root) {
    root.SetTag("Player");
    root.SetLayer(gameplay::PlayerController::kLayerColoured);
    root.AddComponent<net::NetIdentity>()->assetId = ArenaSpawnIds::kPlayer;
    auto* body = root.AddComponent<physics::RigidBody>();
    body->SetIsKinematic(true);
    root.AddComponent<physics::CapsuleCollider>();
    auto* player = root.AddComponent<gameplay::PlayerController>();
    root.AddComponent<net::PositionSync>();
    const auto child = [&root](const char* name, bool active) {
      engine::Node* node = engine::Node::Create(name, &root.GetTransform());
      node->SetActive(active);
      return engine::Ref<engine::Node>(node);
    };
    player->bubbleEffect = child("bubbleEffect", false);
    player->colorEffectRoot = child("colorEffectRoot", true);
    player->playerInfo = child("playerInfo", false);
    player->youHint = child("youHint", false);
    // Last, so that every behaviour above exists when it injects at creation.
    root.AddComponent<framework::ApplicationAutoInjecter>();
  });
}

}  // namespace content

#pragma once
// Helpers of the ground tests: a controller on its own node with the shipped templates and layers, the
// peers' message handlers for it, and a kinematic test painter that paints the cells it enters.
#include <string>

#include "content/arena/ArenaLayers.h"
#include "content/arena/GroundTemplates.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/ScoreMessage.h"
#include "gameplay/ground/GroundBlockController.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerGrid.h"

namespace gameplay::test {

inline GroundBlockController* MakeGround(systems::DyeLayer modeLayer = systems::DyeLayer::All) {
  engine::Node* node = engine::Node::Create("GroundBlockController");
  auto* controller = node->AddComponent<GroundBlockController>();
  content::SetUpGroundController(*controller);
  controller->standaloneMode.dyeLayer = modeLayer;
  if (physics::PhysicsWorld* world = physics::PhysicsWorld::Of(*node->OwnerEngine())) {
    world->SetLayerMatrix(content::ArenaLayers::Matrix());
  }
  return controller;
}

// Two peers' grids cell by cell: same size, same colours.
inline bool SameColors(const GroundGrid& a, const GroundGrid& b) {
  if (a.X() != b.X() || a.Y() != b.Y()) return false;
  for (int x = 0; x < a.X(); ++x) {
    for (int y = 0; y < a.Y(); ++y) {
      if (a.Color(x, y) != b.Color(x, y)) return false;
    }
  }
  return true;
}

// What the session's handlers do on every peer.
inline void RegisterGroundHandlers(net::NetWorld& world, GroundBlockController& controller) {
  engine::Ref<GroundBlockController> ref(&controller);
  world.Client().RegisterHandler<HitGroundMessage>([ref](const HitGroundMessage& m) {
    if (GroundBlockController* c = ref.Get()) c->DoHitGroundImpl(m.x, m.y, m.playerIndex, m.color, m.layer);
  });
  world.Client().RegisterHandler<ScoreMessage>([ref](const ScoreMessage& m) {
    if (GroundBlockController* c = ref.Get()) c->groundScore.GetServerScore(m);
  });
}

// Paints the "GroundBlock" cells its collider enters, as players and dye objects do.
class TestPainter : public engine::Cloneable<TestPainter, engine::Behaviour>, public physics::ContactListener {
 public:
  engine::Ref<GroundBlockController> controller;
  int playerIndex = 0;
  systems::ColorType color = systems::ColorType::Yellow;
  systems::DyeLayer layer = systems::DyeLayer::Player;
  int begins = 0;

  void OnGridCellBegin(const physics::GridCell& cell) override {
    ++begins;
    if (cell.grid->Tag() != "GroundBlock") return;
    if (GroundBlockController* c = controller.Get()) c->HitGround(cell, playerIndex, color, layer);
  }
  void OnTriggerBegin(physics::Collider& other) override {
    if (!other.GetNode().CompareTag("GroundBlock")) return;
    if (GroundBlockController* c = controller.Get()) c->HitGround(other, playerIndex, color, layer);
  }
};

inline TestPainter* MakePainter(GroundBlockController& controller, engine::Vec3 at, float radius,
                                systems::ColorType color, int layer = content::ArenaLayers::kPlayer) {
  engine::Node* node = engine::Node::Create("Painter");
  node->SetLayer(layer);
  node->GetTransform().SetPosition(at);
  auto* sphere = node->AddComponent<physics::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(true);
  node->AddComponent<physics::RigidBody>()->SetIsKinematic(true);
  auto* painter = node->AddComponent<TestPainter>();
  painter->controller = &controller;
  painter->color = color;
  return painter;
}

}  // namespace gameplay::test

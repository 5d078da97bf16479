#include "tests/support/PlayerArenaWorld.h"

#include "content/arena/ArenaLayers.h"

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/input/AutoPlay.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace testsupport {

void PlayerArenaWorld::BuildArena(const Options& o) {
  physics::PhysicsWorld::Current().SetLayerMatrix(content::ArenaLayers::Matrix());
  engine::Node* floor = engine::Node::Create("Ground");
  floor->SetTag("GroundBlock");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<physics::BoxCollider>()->SetSize({o.walls ? o.sizeX : 400.0f, 1, o.walls ? o.sizeZ : 400.0f});
  if (!o.walls) return;
  struct Wall {
    engine::Vec3 at, size;
  };
  const float hx = o.sizeX * 0.5f, hz = o.sizeZ * 0.5f;
  for (const Wall& w : {Wall{{0, 1, hz + 0.5f}, {o.sizeX + 2, 2, 1}}, Wall{{0, 1, -hz - 0.5f}, {o.sizeX + 2, 2, 1}},
                        Wall{{hx + 0.5f, 1, 0}, {1, 2, o.sizeZ + 2}}, Wall{{-hx - 0.5f, 1, 0}, {1, 2, o.sizeZ + 2}}}) {
    engine::Node* wall = engine::Node::Create("Wall");
    wall->GetTransform().SetPosition(w.at);
    wall->AddComponent<physics::BoxCollider>()->SetSize(w.size);
  }
}

PlayerArenaWorld::PlayerArenaWorld(Options options)
    : world_(SessionTransport::Memory, 1, [](int, SessionPeerOptions& o) { o.scriptedRules = true; }) {
  if (!world_.HostRoom()) throw engine::Error("The player arena's host did not start");
  SessionPeer& host = world_.Host();
  host.Do([&] {
    BuildArena(options);
    if (options.autoplay) engine::Node::Create("AutoPlay")->AddComponent<gameplay::AutoPlay>()->forceOn = true;
    host.App().StartGame();
  });
  const bool gaming = world_.StepUntil([&] {
    return host.App().CurrentApplicationState() == framework::ApplicationController::ApplicationState::Gaming;
  });
  if (!gaming) throw engine::Error("The player arena's match did not start");
}

gameplay::PlayerController* PlayerArenaWorld::Local() { return Host().Registry().GetPlayer(0); }

gameplay::PlayerController* PlayerArenaWorld::CreateComputer(int seat) {
  gameplay::PlayerController* p = Host().Do([&] { return Host().Manager().CreateAIPlayer(seat); });
  Step(0.02);
  return p;
}

void PlayerArenaWorld::Release(gameplay::PlayerController& p, engine::Vec3 at) {
  Host().Do([&] {
    p.CmdSetKinematic(false);
    p.initPosition = at;
    p.Body()->SetPosition(at);
    p.Body()->SetVelocity({});
  });
}

}  // namespace testsupport

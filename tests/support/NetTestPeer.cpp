/*
 * Builds one complete peer: an engine of its own, templates for players and items, and a recording
 * manager on the given transport. Several peers can share a process, so work on a peer's nodes has
 * to run inside its engine, through an EngineScope or Do. Item spawns on the client go either
 * through the plain template or through a pool whose counters and last arguments tests can read.
 */
#include "tests/support/NetTestPeer.h"

#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/net/transport/Transport.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/NetItemShape.h"
#include "tests/support/NetPlayerShape.h"

namespace testsupport {

NetTestPeer::NetTestPeer(const std::string& name, std::shared_ptr<net::Transport> transport, std::uint64_t seed)
    : name_(name), headless_(name, seed) {
  // The templates and the manager node below are created in the current engine, so the scope must
  // come first.
  engine::EngineScope scope(Engine());
  player_ = engine::Template::Define("NetPlayer", [](engine::Node& root) {
    root.AddComponent<net::NetIdentity>()->assetId = kPlayerAsset;
    root.AddComponent<NetPlayerShape>();
    root.AddComponent<net::PositionSync>();
  });
  bodyPlayer_ = engine::Template::Define("NetBodyPlayer", [](engine::Node& root) {
    root.AddComponent<net::NetIdentity>()->assetId = kBodyPlayerAsset;
    // Kinematic, so the simulation doesn't move the body against the pose set by PositionSync.
    root.AddComponent<physics::RigidBody>()->SetIsKinematic(true);
    root.AddComponent<NetPlayerShape>();
    root.AddComponent<net::PositionSync>();
  });
  item_ = engine::Template::Define("NetItem", [](engine::Node& root) {
    root.AddComponent<net::NetIdentity>()->assetId = kItemAsset;
    root.AddComponent<NetItemShape>();
    root.AddComponent<net::PositionSync>();
  });
  engine::Node* node = engine::Node::Create("NetManager");
  manager_ = node->AddComponent<NetTestManager>();
  manager_->transport = std::move(transport);
  manager_->playerTemplate = player_;
}

NetTestPeer::~NetTestPeer() {
  // The engine's shutdown stops the session, which may hand objects back to the pool below.
  engine::EngineScope scope(Engine());
  Engine().Shutdown();
}

net::NetWorld& NetTestPeer::World() { return net::NetWorld::Of(Engine()); }
net::NetServer& NetTestPeer::Server() { return World().Server(); }
net::NetClient& NetTestPeer::Client() { return World().Client(); }
std::shared_ptr<net::Transport> NetTestPeer::Transport() const { return manager_->transport; }

engine::Node* NetTestPeer::MakePlayer(engine::Vec3 position) {
  return Do([&] { return engine::Instantiate(player_->Root(), position, engine::Quat::Identity()); });
}

engine::Node* NetTestPeer::MakeBodyPlayer(engine::Vec3 position) {
  return Do([&] { return engine::Instantiate(bodyPlayer_->Root(), position, engine::Quat::Identity()); });
}

engine::Node* NetTestPeer::MakeItem(engine::Vec3 position) {
  return Do([&] { return engine::Instantiate(item_->Root(), position, engine::Quat::Identity()); });
}

void NetTestPeer::RegisterItemTemplate() { Client().RegisterSpawnTemplate(*item_); }

// Registers a pair of callbacks: one hands out a node for a spawn, the other takes it back. Each
// request counts as taken but only a new node as created, so 10 taken and 3 created mean 7 reused.
void NetTestPeer::UseItemPool() {
  Client().RegisterSpawnTemplate(
      *item_,
      [this](std::uint32_t assetId, engine::Vec3 position, engine::Quat rotation) -> engine::Node* {
        lastSpawnAsset = assetId;
        lastSpawnPosition = position;
        lastSpawnRotation = rotation;
        ++poolTaken_;
        engine::Node* node = nullptr;
        // A pooled node may have been destroyed meanwhile, leaving an empty reference; those are
        // dropped until a live node turns up or the pool is empty.
        while (!pool_.empty() && node == nullptr) {
          node = pool_.back().Get();
          pool_.pop_back();
        }
        if (node == nullptr) {
          node = engine::Instantiate(item_->Root(), position, rotation);
          ++poolCreated_;
        } else {
          // Placed before it is activated, so it doesn't become active at its old pose.
          node->GetTransform().SetPositionAndRotation(position, rotation);
          node->SetActive(true);
        }
        return node;
      },
      [this](engine::Node& node) {
        ++poolReturned_;
        node.SetActive(false);
        pool_.emplace_back(&node);
      });
}

// Looks in the server while one is active, otherwise in the client. Null means an unknown id or an
// object without this component.
NetPlayerShape* NetTestPeer::PlayerShape(std::uint32_t networkId) {
  net::NetIdentity* id = Server().Active() ? Server().FindObject(networkId) : Client().FindObject(networkId);
  return id != nullptr ? id->GetNode().GetComponent<NetPlayerShape>() : nullptr;
}

NetItemShape* NetTestPeer::ItemShape(std::uint32_t networkId) {
  net::NetIdentity* id = Server().Active() ? Server().FindObject(networkId) : Client().FindObject(networkId);
  return id != nullptr ? id->GetNode().GetComponent<NetItemShape>() : nullptr;
}

}  // namespace testsupport

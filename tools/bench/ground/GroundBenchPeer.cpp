#include "tools/bench/ground/GroundBenchPeer.h"

#include "content/RegisterModules.h"
#include "content/RegisterTypes.h"
#include "content/arena/ArenaLayers.h"
#include "content/arena/GroundTemplates.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/ScoreMessage.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/physics/PhysicsWorld.h"

namespace tools {
namespace {

class BenchManager : public engine::Cloneable<BenchManager, net::NetManager> {};

}  // namespace

GroundBenchPeer::GroundBenchPeer(const std::string& name, const std::shared_ptr<net::MemoryTransportHub>& hub)
    : engine_(
          [&] {
            content::RegisterTypes();
            engine::EngineConfig config;
            config.name = name;
            return config;
          }(),
          platform_) {
  engine::EngineScope scope(engine_);
  content::RegisterModules(engine_);
  physics::PhysicsWorld::Of(engine_)->SetLayerMatrix(content::ArenaLayers::Matrix());
  manager_ = engine::Node::Create("Manager")->AddComponent<BenchManager>();
  manager_->transport = std::make_shared<net::MemoryTransport>(hub, name);
  manager_->networkAddress = "host";
  ground_ = engine::Node::Create("GroundBlockController")->AddComponent<gameplay::GroundBlockController>();
  content::SetUpGroundController(*ground_);
  ground_->standaloneMode.needCleanUp = true;
  gameplay::GroundBlockController* ground = ground_;
  net::NetWorld& world = net::NetWorld::Of(engine_);
  world.Client().RegisterHandler<gameplay::HitGroundMessage>([ground](const gameplay::HitGroundMessage& m) {
    ground->DoHitGroundImpl(m.x, m.y, m.playerIndex, m.color, m.layer);
  });
  world.Client().RegisterHandler<gameplay::ScoreMessage>(
      [ground](const gameplay::ScoreMessage& m) { ground->groundScore.GetServerScore(m); });
}

GroundBenchPeer::~GroundBenchPeer() {
  engine::EngineScope scope(engine_);
  engine_.Shutdown();
}

std::vector<std::unique_ptr<GroundBenchPeer>> GroundBenchPeer::Session(int guests) {
  auto hub = std::make_shared<net::MemoryTransportHub>(0);
  std::vector<std::unique_ptr<GroundBenchPeer>> peers;
  peers.push_back(std::make_unique<GroundBenchPeer>("host", hub));
  for (int i = 1; i <= guests; ++i)
    peers.push_back(std::make_unique<GroundBenchPeer>("guest" + std::to_string(i), hub));
  {
    engine::EngineScope scope(peers[0]->Engine());
    peers[0]->Manager().StartHost();
  }
  StepAll(peers, 3);
  for (int i = 1; i <= guests; ++i) {
    engine::EngineScope scope(peers[static_cast<std::size_t>(i)]->Engine());
    peers[static_cast<std::size_t>(i)]->Manager().StartClient();
  }
  StepAll(peers, 20);
  return peers;
}

void GroundBenchPeer::StepAll(std::vector<std::unique_ptr<GroundBenchPeer>>& peers, int frames) {
  for (int f = 0; f < frames; ++f) {
    for (auto& p : peers) p->Step();
  }
}

}  // namespace tools

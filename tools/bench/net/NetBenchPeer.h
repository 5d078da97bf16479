#pragma once
// One peer of the network benchmarks: an engine with the network module only, a manager on a scene
// node, and a player template with a position sync.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/net/session/NetManager.h"
#include "platform/net/session/NetWorld.h"

namespace tools {

class NetBenchManager : public engine::Cloneable<NetBenchManager, net::NetManager> {
 public:
  NetBenchManager() = default;
  NetBenchManager(const NetBenchManager&) = default;
};

class NetBenchPeer {
 public:
  NetBenchPeer(const std::string& name, std::shared_ptr<net::Transport> transport);
  ~NetBenchPeer();

  engine::Engine& Engine() { return engine_; }
  net::NetWorld& World() { return net::NetWorld::Of(engine_); }
  net::NetManager& Manager() { return *manager_; }
  engine::Template& Player() { return *player_; }
  void Step() { engine_.Step(1.0 / 60.0); }

 private:
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  net::NetManager* manager_ = nullptr;
  engine::Template* player_ = nullptr;
};

}  // namespace tools

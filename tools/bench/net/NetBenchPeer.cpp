/*
 * Sets up and shuts down a peer with its own engine made current, so that several peers can live
 * in one process.
 */
#include "tools/bench/net/NetBenchPeer.h"

#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetModule.h"
#include "platform/net/sync/PositionSync.h"

namespace tools {

NetBenchPeer::NetBenchPeer(const std::string& name, std::shared_ptr<net::Transport> transport)
    : engine_(
          [&] {
            engine::EngineConfig config;
            config.name = name;
            return config;
          }(),
          platform_) {
  // Template and node creation name no engine, so the current one must be this peer's.
  engine::EngineScope scope(engine_);
  engine_.AddModule(std::make_unique<net::NetModule>());
  player_ = engine::Template::Define("BenchPlayer", [](engine::Node& root) {
    root.AddComponent<net::NetIdentity>()->assetId = 1;
    root.AddComponent<net::PositionSync>();
  });
  manager_ = engine::Node::Create("Manager")->AddComponent<NetBenchManager>();
  manager_->transport = std::move(transport);
  manager_->playerTemplate = player_;
}

// Shuts down explicitly while the engine is current and the members still exist.
NetBenchPeer::~NetBenchPeer() {
  engine::EngineScope scope(engine_);
  engine_.Shutdown();
}

}  // namespace tools

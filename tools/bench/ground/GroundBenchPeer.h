#pragma once
// One peer of the ground benchmarks: an engine with the game's modules, a network manager on the
// in-memory hub, and a ground controller with the shipped templates whose client handlers apply hits
// and counts as the session's do.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/ground/GroundBlockController.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/net/session/NetManager.h"
#include "platform/net/transport/MemoryTransportHub.h"

namespace tools {

class GroundBenchPeer {
 public:
  GroundBenchPeer(const std::string& name, const std::shared_ptr<net::MemoryTransportHub>& hub);
  ~GroundBenchPeer();

  engine::Engine& Engine() { return engine_; }
  gameplay::GroundBlockController& Ground() { return *ground_; }
  net::NetManager& Manager() { return *manager_; }
  void Step() { engine_.Step(0.02); }

  // A host and `guests` guests, connected and stepped until ready.
  static std::vector<std::unique_ptr<GroundBenchPeer>> Session(int guests);
  static void StepAll(std::vector<std::unique_ptr<GroundBenchPeer>>& peers, int frames);

 private:
  engine::HeadlessPlatform platform_{1.7e9};
  engine::Engine engine_;
  net::NetManager* manager_ = nullptr;
  gameplay::GroundBlockController* ground_ = nullptr;
};

}  // namespace tools

#pragma once
// Plugs a NetWorld into an engine's frame: receive and dispatch in the early update, before the game's
// frame; state, samples and batches out in the late update, after the frame and physics.
#include <memory>

#include "platform/engine/loop/EngineModule.h"

namespace net {

class NetWorld;

class NetModule : public engine::EngineModule {
 public:
  NetModule();
  ~NetModule() override;

  const char* ModuleName() const override { return "NetModule"; }
  void OnRegistered(engine::Engine& engine) override;
  void OnEarlyUpdate() override;
  void OnLateUpdate() override;
  void OnQuit() override;
  void OnShutdown() override;

  // Null before registration.
  NetWorld* World() const { return world_.get(); }

 private:
  std::unique_ptr<NetWorld> world_;
};

}  // namespace net

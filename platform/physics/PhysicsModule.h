#pragma once
// Plugs a PhysicsWorld into an engine's frame: one world step per fixed step of the physics phase.
#include <memory>

#include "platform/engine/loop/EngineModule.h"
#include "platform/physics/PhysicsSettings.h"

namespace physics {

class PhysicsWorld;

class PhysicsModule : public engine::EngineModule {
 public:
  explicit PhysicsModule(PhysicsSettings settings = {});
  ~PhysicsModule() override;

  const char* ModuleName() const override { return "PhysicsModule"; }
  void OnRegistered(engine::Engine& engine) override;
  void OnPhysicsStep(double fixed) override;
  void OnShutdown() override;

  // Null before registration and after shutdown.
  PhysicsWorld* World() const { return world_.get(); }

 private:
  PhysicsSettings settings_;
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace physics

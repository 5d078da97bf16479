#include "platform/physics/PhysicsModule.h"

#include "platform/engine/core/ScopedTimer.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

PhysicsModule::PhysicsModule(PhysicsSettings settings) : settings_(std::move(settings)) {}

// Defined here because deleting the world needs its full type.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::OnRegistered(engine::Engine& engine) {
  world_ = std::make_unique<PhysicsWorld>(engine, settings_);
}

void PhysicsModule::OnPhysicsStep(double fixed) {
  static engine::TimerSlot& timing = engine::TimerSlot::Named("physics.step");
  engine::ScopedTimer timer(timing);
  if (world_) world_->Step(fixed);
}

void PhysicsModule::OnShutdown() { world_.reset(); }

}  // namespace physics

/*
 * Owns the physics world from registration to shutdown and forwards each fixed step to it; steps
 * outside that span do nothing.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/physics/PhysicsWorld.h"

namespace physics {

PhysicsModule::PhysicsModule(PhysicsSettings settings) : settings_(std::move(settings)) {}

// Defined here because deleting the world needs its full type.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::OnRegistered(engine::Engine& engine) {
  world_ = std::make_unique<PhysicsWorld>(engine, settings_);
}

void PhysicsModule::OnPhysicsStep(double fixed) {
  if (world_) world_->Step(fixed);
}

void PhysicsModule::OnShutdown() { world_.reset(); }

}  // namespace physics

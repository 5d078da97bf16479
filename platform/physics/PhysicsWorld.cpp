/*
 * Gives callers one entry point to an engine's physics while the state and the work live in
 * WorldState, to which calls are forwarded unchanged. A world is found through its engine's
 * physics module, so lookup follows that module's lifetime. Colliders and rigid bodies reach the
 * state directly to register themselves.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Engine.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {

PhysicsWorld::PhysicsWorld(engine::Engine& engine, const PhysicsSettings& settings)
    : state_(std::make_unique<WorldState>(engine, settings)) {}

// Defaulted here, where WorldState is a complete type; the header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

// Null covers both an engine without the module and a module whose world is not yet made or
// already reset.
PhysicsWorld* PhysicsWorld::Of(engine::Engine& engine) {
  auto* module = engine.GetModule<PhysicsModule>();
  return module != nullptr ? module->World() : nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  PhysicsWorld* world = Of(engine::CurrentEngine());
  if (world == nullptr) throw engine::Error("The current engine has no physics world");
  return *world;
}

engine::Vec3 PhysicsWorld::Gravity() const { return state_->Gravity(); }
void PhysicsWorld::SetGravity(engine::Vec3 gravity) { state_->SetGravity(gravity); }
const LayerMatrix& PhysicsWorld::Layers() const { return state_->Layers(); }
void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) { state_->SetLayerMatrix(matrix); }

std::vector<Collider*> PhysicsWorld::QueryBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation,
                                              std::uint32_t layerMask, QueryTriggers triggers) {
  return state_->QueryBox(center, halfExtents, rotation, layerMask, triggers);
}

void PhysicsWorld::Step(double dt) { state_->Step(dt); }
void PhysicsWorld::SyncTransforms() { state_->Sync(); }
long long PhysicsWorld::StepCount() const { return state_->StepCount(); }
bool PhysicsWorld::IsDispatching() const { return state_->IsDispatching(); }
std::size_t PhysicsWorld::ActivePairCount() const { return state_->ActivePairCount(); }

}  // namespace physics

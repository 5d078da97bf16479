#pragma once
// The 3D physics of one engine: its colliders and bodies, gravity, the layer matrix, the fixed step and
// its events, and overlap queries. Each engine has its own world; nothing is shared between worlds.
//
// One step (PhysicsModule calls it in the engine's physics phase, after the components' OnPhysicsStep):
//   1. the sync: every collider or body whose world transform, size, layer or state changed since the
//      last sync takes its new values; pending forces are applied with the bodies' current masses;
//   2. one simulation step of exactly `dt`;
//   3. dynamic bodies' poses are written back to their nodes (not a teleport);
//   4. the events: pairs are found at the poses the step began with, and delivered sorted by the
//      receiving collider's instance id, the other collider's id, then the kind (end, begin, stay,
//      contact). A delivery whose receiver or partner left earlier in the dispatch is dropped; an
//      exception from a callback is logged and the dispatch goes on;
//   5. what the callbacks changed (colliders and bodies added, removed, moved or resized) is applied.
// The engine then resumes the routines waiting for the physics step.
//
// A pair needs the layer matrix to allow it and a body (dynamic or kinematic) on one side at least. Trigger
// pairs (either side a trigger) overlap with positive depth; contact pairs (two solid colliders, one on
// a dynamic body) begin on touching and last while the shapes are closer than 0.02.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/QueryTriggers.h"

namespace engine {
class Engine;
}

namespace physics {

class Collider;
class WorldState;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(engine::Engine& engine, const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of an engine's PhysicsModule; null when it has none.
  static PhysicsWorld* Of(engine::Engine& engine);
  // The current engine's world; throws engine::Error when there is none.
  static PhysicsWorld& Current();

  engine::Vec3 Gravity() const;
  void SetGravity(engine::Vec3 gravity);
  const LayerMatrix& Layers() const;
  // Counts from the next step; pairs the new matrix forbids end then.
  void SetLayerMatrix(const LayerMatrix& matrix);

  // The colliders whose shape overlaps the box with positive depth (touching is not enough), sorted by
  // instance id: the same exact test as the trigger events. Syncs first, so this frame's writes count;
  // inside the event dispatch it sees the step's poses. A zero-size box returns nothing.
  std::vector<Collider*> QueryBox(engine::Vec3 center, engine::Vec3 halfExtents,
                                  engine::Quat rotation = engine::Quat::Identity(),
                                  std::uint32_t layerMask = LayerMatrix::kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Include);

  void Step(double dt);
  // Brings the simulation up to date with the scene without stepping (Step and QueryBox do it too).
  void SyncTransforms();
  // Steps run so far; event recorders use it as a clock.
  long long StepCount() const;
  bool IsDispatching() const;
  // The pairs currently overlapping (triggers) or touching (contacts).
  std::size_t ActivePairCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class TriggerGrid;
  WorldState& State() { return *state_; }

  std::unique_ptr<WorldState> state_;
};

}  // namespace physics

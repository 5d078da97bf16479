#pragma once
// A match arena for the physics benchmarks, in a bare headless engine with only the physics module: the
// ground, X x Y trigger cells (Bullet objects or one lattice), four walls, and up to six players (capsule
// and trigger) driven and bumped as the game drives them.
#include <memory>
#include <vector>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerGrid.h"

namespace tools {

class PhysicsArena {
 public:
  PhysicsArena();
  ~PhysicsArena();

  engine::Engine& Engine() { return engine_; }
  physics::PhysicsWorld& World() { return *world_; }

  void AddGround(int x, int y);
  void AddCells(int x, int y);
  // The same cells as one TriggerGrid on layer 13: no collision object per cell.
  void AddLattice(int x, int y);
  void AddWalls(int x, int y);
  void AddPlayers(int count, int x, int y);

  // The game's per-step drive of every player: a force along a heading that turns now and then, and the
  // damping of x and z.
  void DrivePlayers();
  // One world step: sync, simulation step and dispatch.
  void Step() { world_->Step(0.02); }

 private:
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  engine::EngineScope scope_;
  physics::PhysicsWorld* world_ = nullptr;
  std::unique_ptr<physics::TriggerGrid> lattice_;
  std::vector<physics::RigidBody*> players_;
  long long steps_ = 0;
};

}  // namespace tools

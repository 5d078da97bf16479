#pragma once
// Builds physics test scenes in the current engine: the ground box, grids of unit trigger cells, and
// colliders with or without bodies. With a log, every node it makes gets a PhysicsEventRecorder.
#include <string>
#include <vector>

#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/PhysicsEventLog.h"
#include "tests/support/PhysicsEventRecorder.h"

namespace testsupport {

class PhysicsSceneBuilder {
 public:
  explicit PhysicsSceneBuilder(PhysicsEventLog* log = nullptr) : log_(log) {}

  // The game's ground collider: a unit box scaled to the grid, its top face at 0.2.
  engine::Node* Ground(engine::Vec3 scale = {20.0f, 1.0f, 30.0f}, engine::Vec3 position = {0.0f, -0.3f, 0.0f});
  // X x Y static trigger cells tagged "GroundBlock" under one parent; cell (i, j), named "cell_i_j", at
  // (0.5 + i - X/2, height, 0.5 + j - Y/2). Indexed [i][j].
  std::vector<std::vector<engine::Node*>> Cells(int x, int y, float height = 1.0f);

  engine::Node* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size = engine::Vec3::One(),
                    bool trigger = false);
  engine::Node* Sphere(const std::string& name, engine::Vec3 position, float radius, bool trigger = false);
  engine::Node* Capsule(const std::string& name, engine::Vec3 position, float radius, float height,
                        bool trigger = false);

  static physics::RigidBody* MakeDynamic(engine::Node* node);
  static physics::RigidBody* MakeKinematic(engine::Node* node);
  // A recorder on the node, writing to the builder's log.
  PhysicsEventRecorder* Listen(engine::Node* node);
  // The node's first recorder; throws engine::Error when it has none.
  static PhysicsEventRecorder& RecorderOf(const engine::Node* node);

 private:
  engine::Node* Named(const std::string& name, engine::Vec3 position);

  PhysicsEventLog* log_;
};

}  // namespace testsupport

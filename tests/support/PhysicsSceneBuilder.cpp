/*
 * Turns short test requests into scene nodes with colliders. Ground and the single-shape methods
 * go through one helper that places the node and, when the builder has a log, attaches a recorder;
 * the cell grid creates its own nodes because they need a parent, and repeats the recorder step.
 * Bodies are a separate step, so a shape stays without one until it is passed to MakeDynamic or
 * MakeKinematic.
 */
#include "tests/support/PhysicsSceneBuilder.h"

#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace testsupport {

// The recorder goes on here, before the caller adds its collider, so a shape method that uses this
// helper needs no log check of its own.
engine::Node* PhysicsSceneBuilder::Named(const std::string& name, engine::Vec3 position) {
  engine::Node* node = engine::Node::Create(name);
  node->GetTransform().SetPosition(position);
  if (log_ != nullptr) Listen(node);
  return node;
}

// With the default arguments the box is 1 high and centred at -0.3, which puts the top at -0.3 +
// 0.5 = 0.2. The scale goes on the node and the collider keeps its default size, unlike Box, which
// sizes the collider.
engine::Node* PhysicsSceneBuilder::Ground(engine::Vec3 scale, engine::Vec3 position) {
  engine::Node* node = Named("GroundCollider", position);
  node->GetTransform().SetLocalScale(scale);
  node->SetTag("GroundBlock");
  node->AddComponent<physics::BoxCollider>();
  return node;
}

// x must not be negative, because it is cast to an unsigned size; zero gives an empty result. The
// "Grid" root gets no recorder, even with a log.
std::vector<std::vector<engine::Node*>> PhysicsSceneBuilder::Cells(int x, int y, float height) {
  engine::Node* root = engine::Node::Create("Grid");
  std::vector<std::vector<engine::Node*>> cells(static_cast<std::size_t>(x));
  for (int i = 0; i < x; ++i) {
    for (int j = 0; j < y; ++j) {
      const std::string name = "cell_" + std::to_string(i) + "_" + std::to_string(j);
      engine::Node* cell = engine::Node::Create(name, &root->GetTransform());
      // The half-cell offset centres the grid on the origin: x = 4 gives -1.5, -0.5, 0.5 and 1.5,
      // and x = 3 gives -1, 0 and 1. Dividing by 2.0f keeps the half for odd counts.
      cell->GetTransform().SetLocalPosition({0.5f + static_cast<float>(i) - static_cast<float>(x) / 2.0f, height,
                                             0.5f + static_cast<float>(j) - static_cast<float>(y) / 2.0f});
      cell->SetTag("GroundBlock");
      cell->AddComponent<physics::BoxCollider>()->SetIsTrigger(true);
      if (log_ != nullptr) Listen(cell);
      cells[static_cast<std::size_t>(i)].push_back(cell);
    }
  }
  return cells;
}

engine::Node* PhysicsSceneBuilder::Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                                       bool trigger) {
  engine::Node* node = Named(name, position);
  auto* box = node->AddComponent<physics::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return node;
}

engine::Node* PhysicsSceneBuilder::Sphere(const std::string& name, engine::Vec3 position, float radius,
                                          bool trigger) {
  engine::Node* node = Named(name, position);
  auto* sphere = node->AddComponent<physics::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(trigger);
  return node;
}

engine::Node* PhysicsSceneBuilder::Capsule(const std::string& name, engine::Vec3 position, float radius,
                                           float height, bool trigger) {
  engine::Node* node = Named(name, position);
  auto* capsule = node->AddComponent<physics::CapsuleCollider>();
  capsule->SetRadius(radius);
  capsule->SetHeight(height);
  capsule->SetIsTrigger(trigger);
  return node;
}

physics::RigidBody* PhysicsSceneBuilder::MakeDynamic(engine::Node* node) {
  return node->AddComponent<physics::RigidBody>();
}

physics::RigidBody* PhysicsSceneBuilder::MakeKinematic(engine::Node* node) {
  auto* body = node->AddComponent<physics::RigidBody>();
  body->SetIsKinematic(true);
  return body;
}

// Passes on log_ as it stands, null included; the calls inside the builder test it first, a direct
// caller has to do so itself.
PhysicsEventRecorder* PhysicsSceneBuilder::Listen(engine::Node* node) {
  auto* recorder = node->AddComponent<PhysicsEventRecorder>();
  recorder->SetLog(log_);
  return recorder;
}

// A null node and a node without a recorder end in the same exception, so the returned reference
// always refers to a recorder.
PhysicsEventRecorder& PhysicsSceneBuilder::RecorderOf(const engine::Node* node) {
  auto* recorder = node != nullptr ? node->GetComponent<PhysicsEventRecorder>() : nullptr;
  if (recorder == nullptr) throw engine::Error("No PhysicsEventRecorder on the node");
  return *recorder;
}

}  // namespace testsupport

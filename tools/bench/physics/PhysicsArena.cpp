#include "tools/bench/physics/PhysicsArena.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/SphereCollider.h"

namespace tools {
namespace {

// Pushes two players apart when their triggers meet, as plain forces of 150.
class Bumper : public engine::Cloneable<Bumper, engine::Behaviour>, public physics::ContactListener {
 public:
  void OnTriggerBegin(physics::Collider& other) override {
    physics::RigidBody* self = GetComponent<physics::RigidBody>();
    physics::RigidBody* rival = other.AttachedBody();
    // Colliders without a body, such as cells and walls, and the player's own capsule must not
    // cause a push.
    if (self == nullptr || rival == nullptr || rival == self) return;
    engine::Vec3 f = rival->Position() - self->Position();
    // Flattened before normalizing, so the full 150 acts sideways and nobody is lifted: an offset
    // of (3, y, 4) has length 5 and gives (90, 0, 120).
    f.y = 0;
    f = f.Normalized() * 150.0f;
    rival->AddForce(f);
    self->AddForce(-f);
  }
};

// Adds no RigidBody, which is what keeps the box static. The position is local, so it equals the
// world position when there is no parent.
engine::Node* StaticBox(const char* name, engine::Vec3 position, engine::Vec3 size, bool trigger,
                        engine::Transform* parent = nullptr) {
  engine::Node* node = engine::Node::Create(name, parent);
  node->GetTransform().SetLocalPosition(position);
  auto* box = node->AddComponent<physics::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return node;
}

}  // namespace

// The scope comes after the engine in the member order, so it opens on a finished engine. The
// world can be looked up only once the physics module is added; the arena doesn't own it.
PhysicsArena::PhysicsArena() : engine_(engine::EngineConfig{}, platform_), scope_(engine_) {
  engine_.AddModule(std::make_unique<physics::PhysicsModule>());
  world_ = physics::PhysicsWorld::Of(engine_);
}

PhysicsArena::~PhysicsArena() {
  lattice_.reset();
  engine_.Shutdown();
}

void PhysicsArena::AddGround(int x, int y) {
  engine::Node* ground = engine::Node::Create("GroundCollider");
  ground->GetTransform().SetPosition({0, -0.3f, 0});
  ground->GetTransform().SetLocalScale({static_cast<float>(x), 1, static_cast<float>(y)});
  ground->AddComponent<physics::BoxCollider>();
}

void PhysicsArena::AddCells(int x, int y) {
  engine::Node* root = engine::Node::Create("Grid");
  for (int i = 0; i < x; ++i) {
    for (int j = 0; j < y; ++j) {
      // Centres lie on half units around the origin: x = 20 gives -9.5 to 9.5. The halving is
      // whole-number division, so an odd x sits half a unit off centre: x = 5 gives -1.5 to 2.5.
      StaticBox("Cell", {0.5f + static_cast<float>(i - x / 2), 1.0f, 0.5f + static_cast<float>(j - y / 2)},
                engine::Vec3::One(), true, &root->GetTransform());
    }
  }
}

void PhysicsArena::AddLattice(int x, int y) {
  physics::TriggerGridDef def;
  def.origin = {static_cast<float>(-(x / 2)), 0.5f, static_cast<float>(-(y / 2))};
  def.countX = x;
  def.countZ = y;
  def.layer = 13;
  def.tag = "GroundBlock";
  lattice_ = std::make_unique<physics::TriggerGrid>(*world_, def);
}

void PhysicsArena::AddWalls(int x, int y) {
  const float hx = static_cast<float>(x / 2);
  const float hy = static_cast<float>(y / 2);
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  // The extra 0.5 is half the wall's thickness, so its inner face meets the edge of the cells: for
  // x = 20 the centre is 10.5 and the face 10. A height of 10 around -1 reaches from -6 to 4.
  StaticBox("Wall", {hx + 0.5f, -1, 0}, {1, 10, fy}, false);
  StaticBox("Wall", {-hx - 0.5f, -1, 0}, {1, 10, fy}, false);
  StaticBox("Wall", {0, -1, hy + 0.5f}, {fx, 10, 1}, false);
  StaticBox("Wall", {0, -1, -hy - 0.5f}, {fx, 10, 1}, false);
}

void PhysicsArena::AddPlayers(int count, int x, int y) {
  for (int k = 0; k < count; ++k) {
    const float angle = static_cast<float>(k) * 6.2832f / static_cast<float>(count);
    engine::Node* player = engine::Node::Create("Player" + std::to_string(k));
    player->SetLayer(9);
    // Spreads the players evenly over an ellipse at 0.3 of the arena's size, inside the walls at
    // 0.5. With x = 20 the first one starts at x = 6.
    player->GetTransform().SetPosition(
        {0.3f * static_cast<float>(x) * std::cos(angle), 0.2f, 0.3f * static_cast<float>(y) * std::sin(angle)});
    auto* capsule = player->AddComponent<physics::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    engine::Node* trigger = engine::Node::Create("Trigger", &player->GetTransform());
    trigger->GetTransform().SetLocalPosition({0, 1, 0});
    auto* sphere = trigger->AddComponent<physics::SphereCollider>();
    sphere->SetRadius(0.8f);
    sphere->SetIsTrigger(true);
    // Must share the node with Bumper, which finds it through GetComponent; the trigger sphere
    // sits on a child instead.
    auto* body = player->AddComponent<physics::RigidBody>();
    // Without this lock, pushes and contacts would tip the capsule over.
    body->SetLockRotation({true, true, true});
    player->AddComponent<Bumper>();
    players_.push_back(body);
  }
}

void PhysicsArena::DrivePlayers() {
  ++steps_;
  const float damping = std::pow(0.9f, 1.2f);
  for (std::size_t k = 0; k < players_.size(); ++k) {
    physics::RigidBody* body = players_[k];
    const float heading =
        static_cast<float>(k) * 1.1f + static_cast<float>((steps_ + 37 * static_cast<long long>(k)) / 90) * 2.3f;
    body->AddForce(engine::Vec3(std::sin(heading), 0, std::cos(heading)) * 0.3f, physics::ForceMode::VelocityChange);
    engine::Vec3 v = body->Velocity();
    v.x *= damping;
    v.z *= damping;
    body->SetVelocity(v);
  }
}

}  // namespace tools

/*
 * Ties a collider's place in the physics world to its enabled state. Enabling adds it if its
 * engine has a world; disabling or destruction takes it out. Setters store their value first, then
 * report the change if a world is attached.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/scene/Node.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {

// The world links stay null, so a copy is unregistered until its own OnEnable.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), material_(other.material_), center_(other.center_) {}

Collider::~Collider() {
  if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  NotifyChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  material_ = material;
  NotifyChanged();
}

void Collider::SetCenter(engine::Vec3 center) {
  center_ = center;
  NotifyChanged();
}

// Starts at the collider's own node, so a body there wins over one on a parent; a disabled body is
// passed over.
RigidBody* Collider::AttachedBody() const {
  for (const engine::Node* n = &GetNode(); n != nullptr; n = n->Parent()) {
    for (const auto& component : n->Components()) {
      if (auto* body = dynamic_cast<RigidBody*>(component.get()); body != nullptr && body->IsActiveAndEnabled()) {
        return body;
      }
    }
  }
  return nullptr;
}

void Collider::NotifyChanged() {
  if (world_ != nullptr) world_->ColliderChanged(*this);
}

void Collider::OnEnable() {
  engine::Engine* engine = GetNode().OwnerEngine();
  if (engine == nullptr) return;
  if (PhysicsWorld* world = PhysicsWorld::Of(*engine)) world->State().AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_ != nullptr) world_->RemoveCollider(*this);
}

}  // namespace physics

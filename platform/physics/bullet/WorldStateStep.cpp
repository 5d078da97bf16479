// WorldState: one step and what the narrow phase saw in it.
#include <algorithm>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/ObjectKind.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {
namespace {

bool IsEvent(const btCollisionObject* o) { return o->getUserIndex() == static_cast<int>(ObjectKind::Event); }
ColliderRecord* RecordOf(const btCollisionObject* o) { return static_cast<ColliderRecord*>(o->getUserPointer()); }

}  // namespace

void WorldState::Step(double dt) {
  if (!(dt > 0.0)) return;
  Sync();
  ApplyForces(dt);
  ClearTriggerManifolds();
  // Exactly one internal step of dt: no accumulator, no interpolation.
  world_.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  ++steps_;
  WriteBack();
  std::map<PairKey, PairObservation> observations;
  Observe(observations);
  std::vector<Delivery> deliveries;
  pairs_.Update(observations, deliveries);
  Dispatch(deliveries);
  Sync();  // what the callbacks changed
}

void WorldState::ApplyForces(double dt) {
  const auto step = static_cast<float>(dt);
  for (auto& [id, body] : bodies_) {
    RigidBody* component = body->body.Get();
    if (component == nullptr || !body->inWorld) continue;
    btRigidBody& rigid = *body->rigid;
    auto& pending = component->pending_;
    if (body->kinematic) {
      pending.fill(engine::Vec3::Zero());
      const btVector3 moved =
          rigid.getWorldTransform().getOrigin() - rigid.getInterpolationWorldTransform().getOrigin();
      body->velocityAtStepStart = moved / step;
      continue;
    }
    const float mass = std::max(component->Mass(), 1e-7f);
    if (mass != body->builtMass) {
      rigid.setMassProps(mass, body->unitInertia * mass);
      rigid.updateInertiaTensor();
      body->builtMass = mass;
    }
    const engine::Vec3 change = pending[static_cast<int>(ForceMode::Force)] * (step / mass) +
                                pending[static_cast<int>(ForceMode::Acceleration)] * step +
                                pending[static_cast<int>(ForceMode::Impulse)] / mass +
                                pending[static_cast<int>(ForceMode::VelocityChange)];
    pending.fill(engine::Vec3::Zero());
    component->velocity_ += change;
    rigid.setLinearVelocity(ToBt(component->velocity_));
    // After the mass: the back end keeps gravity as a force.
    rigid.setGravity(component->GravityEnabled() ? ToBt(gravity_) : btVector3(0, 0, 0));
    const RigidBody::RotationLock lock = component->LockRotation();
    rigid.setAngularFactor(btVector3(lock.x ? 0.0f : 1.0f, lock.y ? 0.0f : 1.0f, lock.z ? 0.0f : 1.0f));
    body->velocityAtStepStart = rigid.getLinearVelocity();
  }
}

void WorldState::ClearTriggerManifolds() {
  // Trigger overlap is judged on this step's points only: kept points could outlive a real overlap.
  const int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (!IsEvent(a) || !IsEvent(b)) continue;
    if (RecordOf(a)->trigger || RecordOf(b)->trigger) manifold->clearManifold();
  }
}

void WorldState::WriteBack() {
  for (auto& [id, body] : bodies_) {
    RigidBody* component = body->body.Get();
    if (component == nullptr || !body->inWorld || body->kinematic) continue;
    const btRigidBody& rigid = *body->rigid;
    component->velocity_ = FromBt(rigid.getLinearVelocity());
    component->angularVelocity_ = FromBt(rigid.getAngularVelocity());
    engine::Transform& t = component->GetTransform();
    const btTransform pose = rigid.getWorldTransform() * body->offsetInverse;
    const engine::Vec3 position = FromBt(pose.getOrigin());
    const engine::Quat rotation = FromBt(pose.getRotation());
    const engine::Vec3 was = t.Position();
    if (position.x != was.x || position.y != was.y || position.z != was.z) t.SetPosition(position);
    const engine::Quat turned = t.Rotation();
    if (rotation.x != turned.x || rotation.y != turned.y || rotation.z != turned.z || rotation.w != turned.w) {
      t.SetRotation(rotation);
    }
    // Our own write: not a teleport at the next sync.
    body->stamp = t.WorldChangeStamp();
  }
}

void WorldState::Observe(std::map<PairKey, PairObservation>& out) {
  const int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    if (!IsEvent(o0) || !IsEvent(o1)) continue;
    ColliderRecord* r0 = RecordOf(o0);
    ColliderRecord* r1 = RecordOf(o1);
    const bool firstIsA = r0->id < r1->id;
    PairObservation obs;
    obs.a = firstIsA ? r0 : r1;
    obs.b = firstIsA ? r1 : r0;
    obs.trigger = r0->trigger || r1->trigger;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      if (point.getDistance() >= obs.minDistance) continue;
      obs.minDistance = point.getDistance();
      obs.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      // The normal on body1 points towards body0.
      obs.normalTowardsA = FromBt(firstIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    }
    const btVector3 va = obs.a->body != nullptr ? obs.a->body->velocityAtStepStart : btVector3(0, 0, 0);
    const btVector3 vb = obs.b->body != nullptr ? obs.b->body->velocityAtStepStart : btVector3(0, 0, 0);
    obs.velocityOfAMinusB = FromBt(va - vb);
    const PairKey key{obs.a->id, obs.b->id};
    auto [it, added] = out.emplace(key, obs);
    if (!added && obs.minDistance < it->second.minDistance) it->second = obs;
  }
}

}  // namespace physics

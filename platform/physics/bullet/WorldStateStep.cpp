// WorldState: one step, and what each pair of event objects looked like as it began.
#include <algorithm>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/GridGeometry.h"
#include "platform/physics/bullet/NarrowPhase.h"
#include "platform/physics/bullet/ObjectKind.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {
namespace {

// Advances the simulation by one step and gathers the events that follow from it. Step syncs the
// scene into the world, applies forces, runs the back end, writes the results to the transforms,
// observes the event pairs, dispatches what the tracker makes of them and syncs again. ApplyForces
// stores each body's velocity before the solver changes it, and Observe uses that value, so a new
// contact reports the approach speed and not the speed after the response.
bool IsEvent(const btCollisionObject* o) { return o->getUserIndex() == static_cast<int>(ObjectKind::Event); }
ColliderRecord* RecordOf(const btCollisionObject* o) { return static_cast<ColliderRecord*>(o->getUserPointer()); }

}  // namespace

void WorldState::Step(double dt) {
  if (!(dt > 0.0)) return;
  Sync();
  ApplyForces(dt);
  // Exactly one internal step of dt: no accumulator, no interpolation.
  world_.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  ++steps_;
  WriteBack();
  // Event objects have not moved since the step's collision detection: the poses it began with.
  // The buffers keep their capacity from step to step.
  std::vector<PairObservation> observations = std::move(observations_);
  std::vector<Delivery> deliveries = std::move(deliveries_);
  std::vector<GridDelivery> cells = std::move(gridDeliveries_);
  observations.clear();
  deliveries.clear();
  cells.clear();
  Observe(observations);
  deliveries.reserve(2 * observations.size());
  pairs_.Update(observations, deliveries);
  ObserveGrids(cells);
  Dispatch(deliveries, cells);
  observations_ = std::move(observations);
  deliveries.clear();  // drops the Refs
  deliveries_ = std::move(deliveries);
  cells.clear();
  gridDeliveries_ = std::move(cells);
  DropRemovedGrids();
  Sync();  // what the callbacks changed
}

void WorldState::ObserveGrids(std::vector<GridDelivery>& out) {
  for (const std::unique_ptr<GridRecord>& grid : grids_) {
    if (grid->grid == nullptr) continue;
    const auto emit = [&](const GridRecord::Cover& cover, int colliderId, DeliveryKind kind, int cell) {
      out.push_back({colliderId, grid->seq, kind, cell, cover.collider, grid.get()});
    };
    // Colliders in id order; covers of colliders that left are walked alongside and end.
    auto cover = grid->covers.begin();
    const auto endAll = [&](std::map<int, GridRecord::Cover>::iterator it) {
      for (int cell : it->second.cells) emit(it->second, it->first, DeliveryKind::End, cell);
      return grid->covers.erase(it);
    };
    for (auto& [id, record] : colliders_) {
      while (cover != grid->covers.end() && cover->first < id) cover = endAll(cover);
      Collider* collider = record->collider.Get();
      const bool eligible = collider != nullptr && record->registered && record->inWorld && record->object &&
                            record->body != nullptr && record->body->inWorld &&
                            matrix_.Meets(record->layer, grid->def.layer);
      std::vector<int>& now = coverScratch_;
      now.clear();
      if (eligible) {
        const btCollisionObject& object = *record->object;
        const PlacedShape probe{&record->shape, static_cast<const btConvexShape*>(object.getCollisionShape()),
                                object.getWorldTransform()};
        CoveredCells(grid->def, grid->cellShape, *grid->btCell, probe, now);
      }
      const bool had = cover != grid->covers.end() && cover->first == id;
      if (!had) {
        if (now.empty()) continue;
        cover = grid->covers.emplace_hint(cover, id, GridRecord::Cover{engine::Ref<Collider>(collider), {}});
      }
      std::vector<int>& before = cover->second.cells;
      // Ends, then begins, each ascending: the two sorted lists merged.
      std::size_t a = 0, b = 0;
      while (a < before.size() || b < now.size()) {
        if (b == now.size() || (a < before.size() && before[a] < now[b])) {
          emit(cover->second, id, DeliveryKind::End, before[a++]);
        } else if (a == before.size() || now[b] < before[a]) {
          emit(cover->second, id, DeliveryKind::Begin, now[b++]);
        } else {
          ++a;
          ++b;
        }
      }
      if (now.empty()) {
        cover = grid->covers.erase(cover);
      } else {
        before.swap(now);
        ++cover;
      }
    }
    while (cover != grid->covers.end()) cover = endAll(cover);
  }
}

void WorldState::ApplyForces(double dt) {
  const auto step = static_cast<float>(dt);
  for (auto& [id, body] : bodies_) {
    RigidBody* component = body->body.Get();
    if (component == nullptr || !body->inWorld) continue;
    btRigidBody& rigid = *body->rigid;
    auto& pending = component->pending_;
    if (body->kinematic) {
      // Forces do not move a kinematic body, and dropping them here keeps them from piling up and
      // acting at once if it becomes dynamic.
      pending.fill(engine::Vec3::Zero());
      const btVector3 moved =
          rigid.getWorldTransform().getOrigin() - rigid.getInterpolationWorldTransform().getOrigin();
      // Velocity from the distance between the two poses: 0.1 units in a step of 0.02 gives 5
      // units per second.
      body->velocityAtStepStart = moved / step;
      continue;
    }
    // The floor avoids a division by zero below, and Bullet would treat a mass of exactly zero as
    // a static body.
    const float mass = std::max(component->Mass(), 1e-7f);
    if (mass != body->builtMass) {
      // Inertia grows linearly with mass, so the value for mass 1 is scaled: 0.4 at mass 5 gives
      // 2. The world-space tensor is derived from it and must be refreshed afterwards.
      rigid.setMassProps(mass, body->unitInertia * mass);
      rigid.updateInertiaTensor();
      body->builtMass = mass;
    }
    // With mass 2 and a step of 0.02, a pending 10 adds 0.1 as Force, 0.2 as Acceleration, 5 as
    // Impulse and 10 as VelocityChange.
    const engine::Vec3 change = pending[static_cast<int>(ForceMode::Force)] * (step / mass) +
                                pending[static_cast<int>(ForceMode::Acceleration)] * step +
                                pending[static_cast<int>(ForceMode::Impulse)] / mass +
                                pending[static_cast<int>(ForceMode::VelocityChange)];
    // Cleared once used, so a force lasts one step unless it is added again.
    pending.fill(engine::Vec3::Zero());
    component->velocity_ += change;
    rigid.setLinearVelocity(ToBt(component->velocity_));
    // After the mass: the back end keeps gravity as a force.
    rigid.setGravity(component->GravityEnabled() ? ToBt(gravity_) : btVector3(0, 0, 0));
    const RigidBody::RotationLock lock = component->LockRotation();
    // A factor of 0 cancels torques and impulses about that world axis.
    rigid.setAngularFactor(btVector3(lock.x ? 0.0f : 1.0f, lock.y ? 0.0f : 1.0f, lock.z ? 0.0f : 1.0f));
    // Includes the pending forces but not this step's gravity, which the back end adds inside
    // stepSimulation.
    body->velocityAtStepStart = rigid.getLinearVelocity();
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
    // The rigid body's pose is the node's pose times the offset; multiplying by the inverse on the
    // right gives the node's pose back.
    const btTransform pose = rigid.getWorldTransform() * body->offsetInverse;
    const engine::Vec3 position = FromBt(pose.getOrigin());
    const engine::Quat rotation = FromBt(pose.getRotation());
    const engine::Vec3 was = t.Position();
    // Compared exactly, so a body at rest leaves its transform untouched.
    if (position.x != was.x || position.y != was.y || position.z != was.z) t.SetPosition(position);
    const engine::Quat turned = t.Rotation();
    if (rotation.x != turned.x || rotation.y != turned.y || rotation.z != turned.z || rotation.w != turned.w) {
      t.SetRotation(rotation);
    }
    // Our own write: not a teleport at the next sync.
    body->stamp = t.WorldChangeStamp();
  }
}

void WorldState::Observe(std::vector<PairObservation>& out) {
  const btBroadphasePairArray& pairs = world_.getPairCache()->getOverlappingPairArray();
  out.reserve(static_cast<std::size_t>(pairs.size()));
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Checked before RecordOf is used, because the user pointer is read as a collider record only
    // for event objects.
    if (!IsEvent(o0) || !IsEvent(o1)) continue;
    // The lower id becomes a, whichever proxy came first: ids 9 and 4 give the key {4, 9} in every
    // step.
    const bool firstIsA = RecordOf(o0)->id < RecordOf(o1)->id;
    const btCollisionObject* oa = firstIsA ? o0 : o1;
    const btCollisionObject* ob = firstIsA ? o1 : o0;
    PairObservation obs;
    obs.a = RecordOf(oa);
    obs.b = RecordOf(ob);
    obs.key = {obs.a->id, obs.b->id};
    obs.trigger = obs.a->trigger || obs.b->trigger;
    const PlacedShape sa{&obs.a->shape, static_cast<const btConvexShape*>(oa->getCollisionShape()), oa->getWorldTransform()};
    const PlacedShape sb{&obs.b->shape, static_cast<const btConvexShape*>(ob->getCollisionShape()), ob->getWorldTransform()};
    // Only a contact that may begin needs its point and normal.
    Proximity detail;
    const bool mayBegin = !obs.trigger && !pairs_.Contains(obs.key);
    // Measured for each event pair, even if only the bounds overlap, so the distance may be
    // positive here.
    obs.distance = SignedDistance(sa, sb, mayBegin ? &detail : nullptr);
    if (mayBegin) {
      obs.point = detail.point;
      obs.normalTowardsA = detail.normal;
      // A collider without a body counts as standing still.
      const btVector3 va = obs.a->body != nullptr ? obs.a->body->velocityAtStepStart : btVector3(0, 0, 0);
      const btVector3 vb = obs.b->body != nullptr ? obs.b->body->velocityAtStepStart : btVector3(0, 0, 0);
      obs.velocityOfAMinusB = FromBt(va - vb);
    }
    out.push_back(obs);
  }
  // The pair cache has no order to rely on; sorting by key gives the tracker the same sequence for
  // the same set of pairs.
  std::sort(out.begin(), out.end(), [](const PairObservation& x, const PairObservation& y) { return x.key < y.key; });
}

}  // namespace physics

// WorldState: construction, reports from colliders and bodies, and the sync.
#include "platform/physics/bullet/WorldState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <typeinfo>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/TransformChanges.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/MaterialCallbacks.h"
#include "platform/physics/bullet/ObjectKind.h"
#include "platform/physics/bullet/ShapeFactory.h"

namespace physics {
namespace {

// The shift is unsigned so that layer 31 is well defined too; layer 3 gives 8.
int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

// What a component's class is to the physics, worked out by dynamic_cast once per class (per thread):
// the moved-transform walk asks it of every component under every moving node each step.
enum class PhysicsKind : std::uint8_t { None, Collider, Body };

PhysicsKind KindOf(const engine::Component& component) {
  // A direct-mapped table by class: a clash only costs the cast again.
  struct Entry {
    const std::type_info* type = nullptr;
    PhysicsKind kind = PhysicsKind::None;
  };
  constexpr std::size_t kEntries = 256;
  thread_local Entry entries[kEntries];
  const std::type_info* type = &typeid(component);
  Entry& entry = entries[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kEntries];
  if (entry.type == type) return entry.kind;
  PhysicsKind kind = PhysicsKind::None;
  if (dynamic_cast<const Collider*>(&component) != nullptr) {
    kind = PhysicsKind::Collider;
  } else if (dynamic_cast<const RigidBody*>(&component) != nullptr) {
    kind = PhysicsKind::Body;
  }
  entry = {type, kind};
  return kind;
}

Collider* AsCollider(engine::Component* component) {
  return KindOf(*component) == PhysicsKind::Collider ? static_cast<Collider*>(component) : nullptr;
}

RigidBody* AsBody(engine::Component* component) {
  return KindOf(*component) == PhysicsKind::Body ? static_cast<RigidBody*>(component) : nullptr;
}

// A quaternion and its negative are the same rotation, hence the absolute dot product. The
// tolerance swallows the rounding of a trip through world space, which would otherwise rebuild a
// moving body's shape again and again.
bool Near(const btTransform& a, const btTransform& b) {
  constexpr float kTolerance = 1e-6f;
  const btVector3 d = a.getOrigin() - b.getOrigin();
  const btQuaternion qa = a.getRotation();
  const btQuaternion qb = b.getRotation();
  return std::abs(d.x()) <= kTolerance && std::abs(d.y()) <= kTolerance && std::abs(d.z()) <= kTolerance &&
         std::abs(std::abs(qa.dot(qb)) - 1.0f) <= kTolerance;
}

// Pairs of event objects are measured by our own narrow phase after the step; the back end only
// handles the pairs that give contact response.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  // Skipped pairs stay in the pair cache but get no algorithm and no manifold.
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  constexpr int kEvent = static_cast<int>(ObjectKind::Event);
  if (a->getUserIndex() == kEvent && b->getUserIndex() == kEvent) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

btTransform NodePose(const engine::Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

}  // namespace

// The filter keeps a reference to matrix_, so assigning a new matrix reaches it at once; pairs
// already made are not filtered again by that.
WorldState::WorldState(engine::Engine& engine, const PhysicsSettings& settings)
    : engine_(engine),
      gravity_(settings.gravity),
      matrix_(settings.layers),
      dispatcher_(&configuration_),
      filter_(matrix_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  InstallMaterialCallbacks();
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  dispatcher_.setNearCallback(&NearCallback);
  // Static cells never move by themselves; the sync re-boxes what it moves.
  world_.setForceUpdateAllAabbs(false);
  world_.setGravity(btVector3(0, 0, 0));  // per body, so that a body can switch it off
}

WorldState::~WorldState() {
  for (const std::unique_ptr<GridRecord>& grid : grids_) {
    if (grid->grid != nullptr) GridRecord::Unlink(*grid->grid);
  }
  for (auto& [id, record] : colliders_) {
    TakeOut(*record);
    if (Collider* c = record->collider.Get()) {
      c->record_ = nullptr;
      c->world_ = nullptr;
    }
  }
  for (auto& [id, body] : bodies_) {
    if (body->inWorld) world_.removeRigidBody(body->rigid.get());
    body->inWorld = false;
    if (RigidBody* b = body->body.Get()) {
      b->record_ = nullptr;
      b->world_ = nullptr;
    }
  }
  bodies_.clear();
  colliders_.clear();
}

// Reports ---------------------------------------------------------------------------------------------

void WorldState::AddCollider(Collider& collider) {
  const int id = collider.GetInstanceID();
  auto it = colliders_.find(id);
  // A collider that is switched off and on again before a sync still has its record, which is
  // reused. Nothing is built here: the id is queued and Sync does the work.
  if (it == colliders_.end()) it = colliders_.emplace(id, std::make_unique<ColliderRecord>(collider)).first;
  it->second->registered = true;
  collider.record_ = it->second.get();
  collider.world_ = this;
  engine::TransformChanges::Watch(collider.GetTransform());
  pendingColliders_.insert(id);
}

// Only marks the record. It stays alive until the next sync, which does not run during a dispatch,
// so deliveries under way can still look at it.
void WorldState::RemoveCollider(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (record == nullptr) return;
  record->registered = false;
  // The flag keeps a collider that leaves twice in one dispatch from being listed twice.
  if (dispatching_ && !record->leftInDispatch) {
    record->leftInDispatch = true;
    leftInDispatch_.push_back(record->id);
  }
  pendingColliders_.insert(record->id);
}

void WorldState::ColliderChanged(Collider& collider) {
  if (collider.record_ != nullptr) pendingColliders_.insert(collider.record_->id);
}

void WorldState::AddBody(RigidBody& body) {
  const int id = body.GetInstanceID();
  auto it = bodies_.find(id);
  if (it == bodies_.end()) it = bodies_.emplace(id, std::make_unique<BodyRecord>(body)).first;
  it->second->registered = true;
  body.record_ = it->second.get();
  body.world_ = this;
  engine::TransformChanges::Watch(body.GetTransform());
  pendingBodies_.insert(id);
}

void WorldState::RemoveBody(RigidBody& body) {
  if (body.record_ == nullptr) return;
  body.record_->registered = false;
  pendingBodies_.insert(body.record_->id);
}

void WorldState::BodyChanged(RigidBody& body) {
  if (body.record_ != nullptr) pendingBodies_.insert(body.record_->id);
}

void WorldState::SetLayerMatrix(const LayerMatrix& matrix) {
  // An equal matrix returns early, which saves pairing everything again.
  if (matrix == matrix_) return;
  matrix_ = matrix;
  matrixDirty_ = true;
}

// Sync ------------------------------------------------------------------------------------------------

void WorldState::Sync() {
  // The order below matters. Bodies come first because FindBody accepts only built ones; the
  // matrix and the moves add to the pending colliders; body shapes are built from refreshed
  // colliders; placing comes last since it uses the new offsets. A call from inside a dispatch or
  // another sync does nothing, and the queued work waits.
  if (dispatching_ || syncing_) return;
  syncing_ = true;
  ApplyBodies();
  ApplyMatrix();
  CollectMoved();
  while (!pendingColliders_.empty()) {
    std::set<int> ids;
    // The swap lets a refresh queue more ids without disturbing this loop; they are taken on the
    // next round.
    ids.swap(pendingColliders_);
    for (int id : ids) {
      auto it = colliders_.find(id);
      if (it != colliders_.end()) RefreshCollider(*it->second);
    }
  }
  for (auto& [id, body] : bodies_) {
    if (body->shapeDirty) RebuildBodyShape(*body);
  }
  // Replaced shapes can be freed only now: until the rebuild above, a body's compound or rigid
  // body may still point to them.
  retiredShapes_.clear();
  for (auto& [id, body] : bodies_) PlaceBody(*body);
  syncing_ = false;
}

void WorldState::ApplyMatrix() {
  if (!matrixDirty_) return;
  matrixDirty_ = false;
  // Every pair has a body on one side, so re-adding the bodies' objects re-filters every pair.
  for (auto& [id, body] : bodies_) {
    if (body->inWorld) ReAdd(*body->rigid, body->group, body->mask);
    // Rebuilding the colliders also marks the body's shape dirty, so its group and mask are
    // computed from the new matrix later in this sync. The re-add above still uses the old values.
    for (ColliderRecord* r : body->colliders) rebuildColliders_.insert(r->id);
  }
  for (int id : rebuildColliders_) pendingColliders_.insert(id);
}

void WorldState::ApplyBodies() {
  std::set<int> ids;
  ids.swap(pendingBodies_);
  for (int id : ids) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) continue;
    BodyRecord& body = *it->second;
    RigidBody* component = body.body.Get();
    if (!body.registered || component == nullptr) {
      // Detach erases from the body's list, so the loop runs over a copy. The colliders are queued
      // to find another body further up or to become static, and they must let go before the
      // record is erased.
      for (ColliderRecord* r : std::vector<ColliderRecord*>(body.colliders)) {
        Detach(*r);
        pendingColliders_.insert(r->id);
      }
      RemoveRigid(body);
      if (component != nullptr) {
        component->record_ = nullptr;
        component->world_ = nullptr;
      }
      bodies_.erase(it);
      continue;
    }
    // Mass, inertia and the empty compound are placeholders: AddRigid sets the mass and
    // RebuildBodyShape the shape and materials.
    if (!body.rigid) {
      body.compound = std::make_unique<btCompoundShape>();
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body.compound.get(), btVector3(1, 1, 1));
      info.m_friction = 0.0f;
      info.m_restitution = 0.0f;
      body.rigid = std::make_unique<btRigidBody>(info);
      body.rigid->setUserPointer(&body);
      body.rigid->setUserIndex(static_cast<int>(ObjectKind::Body));
    }
    // AddRigid and the filter both read body.kinematic, so it is updated while the body is out of
    // the world.
    if (!body.inWorld || body.kinematic != component->IsKinematic()) {
      RemoveRigid(body);
      body.kinematic = component->IsKinematic();
      AddRigid(body);
      // The filter reads the body's state: its twins must pair again.
      for (ColliderRecord* r : body.colliders) {
        rebuildColliders_.insert(r->id);
        pendingColliders_.insert(r->id);
      }
    }
    // Any reported change goes through a shape rebuild, which also renews the sweep settings and
    // resets builtMass.
    body.shapeDirty = true;
    // Colliders below this node may now belong to this body instead of one higher up or none.
    MarkSubtree(component->GetNode());
  }
}

void WorldState::MarkSubtree(engine::Node& root) {
  std::vector<engine::Node*> nodes;
  root.CollectSubtree(nodes);
  for (engine::Node* n : nodes) {
    for (const auto& component : n->Components()) {
      if (auto* c = AsCollider(component.get()); c != nullptr && c->record_ != nullptr) {
        pendingColliders_.insert(c->record_->id);
      }
    }
  }
}

void WorldState::CollectMoved() {
  for (const engine::Ref<engine::Transform>& t : engine::TransformChanges::Of(engine_).Take()) {
    engine::Transform* live = t.Get();
    if (live == nullptr) continue;
    std::vector<engine::Node*> nodes;
    live->GetNode().CollectSubtree(nodes);
    for (engine::Node* n : nodes) {
      for (const auto& component : n->Components()) {
        if (auto* c = AsCollider(component.get()); c != nullptr && c->record_ != nullptr) {
          pendingColliders_.insert(c->record_->id);
          // A reparented node has new ancestors to watch.
          engine::TransformChanges::Watch(c->GetTransform());
        } else if (auto* b = AsBody(component.get()); b != nullptr && b->record_ != nullptr) {
          engine::TransformChanges::Watch(b->GetTransform());
        }
      }
    }
  }
}

BodyRecord* WorldState::FindBody(const Collider& collider) const {
  for (const engine::Node* n = &collider.GetNode(); n != nullptr; n = n->Parent()) {
    for (const auto& component : n->Components()) {
      if (auto* b = AsBody(component.get())) {
        if (b->record_ != nullptr && b->record_->registered && b->record_->rigid) return b->record_;
      }
    }
  }
  return nullptr;
}

// Compares the component's present state with what the record was built from and does the least
// that brings them together: replace the object, swap its shape, or just move it. The record may
// be destroyed in here, so callers must not use it afterwards.
void WorldState::RefreshCollider(ColliderRecord& record) {
  Collider* collider = record.collider.Get();
  if (!record.registered || collider == nullptr) {
    TakeOut(record);
    Detach(record);
    if (collider != nullptr) {
      collider->record_ = nullptr;
      collider->world_ = nullptr;
    }
    rebuildColliders_.erase(record.id);
    // The shape is retired, not freed, because the body's compound may hold it until it is
    // rebuilt.
    if (record.btShape) retiredShapes_.push_back(std::move(record.btShape));
    colliders_.erase(record.id);
    return;
  }

  const engine::Transform& t = collider->GetTransform();
  const engine::Vec3 scale = t.LossyScale();
  // A mirrored node has a negative scale, but sizes have to be positive: -2 counts as 2.
  const ColliderShape shape = collider->WorldShape({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const bool inWorld = !shape.IsDegenerate();
  BodyRecord* body = FindBody(*collider);
  const int layer = collider->GetNode().Layer();
  const bool trigger = collider->IsTrigger();
  const PhysicsMaterial material = collider->Material();

  // The erase stands first so that it runs whatever the other tests say; later in the chain it
  // could be skipped and leave a stale id. The rest are properties fixed when an object is added,
  // such as its flags and group.
  const bool rebuild = rebuildColliders_.erase(record.id) > 0 || body != record.body || inWorld != record.inWorld ||
                       trigger != record.trigger || layer != record.layer;
  const bool shapeChanged = !record.btShape || !(shape == record.shape);
  const bool materialChanged =
      material.friction != record.material.friction || material.bounce != record.material.bounce;

  if (body != record.body) {
    Detach(record);
    if (body != nullptr) Attach(record, *body);
  }
  // This must come before the new values are stored: TakeOut looks at the old trigger flag, so a
  // solid that becomes a trigger still marks its body's shape dirty.
  if (rebuild) TakeOut(record);
  record.trigger = trigger;
  record.layer = layer;
  record.material = material;
  record.shape = shape;
  if (!inWorld) {
    // Zero size is legal: out of the world, so its pairs end, until it grows again.
    if (record.btShape) retiredShapes_.push_back(std::move(record.btShape));
    if (body != nullptr && !trigger) body->shapeDirty = true;
    return;
  }
  if (shapeChanged) {
    if (record.btShape) retiredShapes_.push_back(std::move(record.btShape));
    record.btShape = MakeShape(shape);
    // The material callback finds the record through this pointer, also for a compound's child.
    record.btShape->setUserPointer(&record);
  }
  if (body != nullptr) {
    const btTransform local = LocalToBody(*collider, *body);
    const bool moved = !Near(local, record.localToBody);
    // Keeping the old offset when the difference is only rounding stops small errors from creeping
    // in.
    if (moved) record.localToBody = local;
    // Rebuilding a body's shape drops its contact history, so only changes to its solid part do it.
    if (rebuild || !record.object || (!trigger && (moved || shapeChanged || materialChanged))) body->shapeDirty = true;
  }
  if (rebuild || !record.object) {
    AddObject(record);
  } else {
    if (shapeChanged) {
      // The object and its pairs stay, so a collider that merely changes size does not have to
      // pair again.
      record.object->setCollisionShape(record.btShape.get());
      // Only a static solid's pairs (with bodies) hold back-end algorithms made for the old shape.
      if (body == nullptr && !trigger) CleanPairs(*record.object);
    }
    if (materialChanged) {
      record.object->setFriction(material.friction);
      record.object->setRestitution(material.bounce);
    }
    // A twin is not moved here; PlaceBody sets it from its body at the end of the sync.
    if (body == nullptr) {
      record.object->setWorldTransform(StaticPose(*collider));
      Rebox(record);
    }
  }
}

// The pose carries no scale, as the size already includes it; the scale affects only where the
// centre lands.
btTransform WorldState::StaticPose(const Collider& collider) const {
  const engine::Transform& t = collider.GetTransform();
  return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(collider.Center())));
}

// Gives the collider's pose in the body's unscaled frame. With an unrotated body at (5, 0, 0) and
// a collider centre at (7, 0, 0) in the world, the offset is (2, 0, 0).
btTransform WorldState::LocalToBody(const Collider& collider, const BodyRecord& body) const {
  const engine::Transform& t = collider.GetTransform();
  const engine::Transform& bodyTransform = body.body->GetTransform();
  if (&t == &bodyTransform) {
    // Same node: no round trip through world space, so the offset stays exact.
    return btTransform(btQuaternion::getIdentity(), ToBt(engine::Vec3::Scale(collider.Center(), t.LossyScale())));
  }
  const engine::Quat inverse = engine::Quat::Inverse(bodyTransform.Rotation());
  const engine::Vec3 offset = inverse * (t.TransformPoint(collider.Center()) - bodyTransform.Position());
  return btTransform(ToBt(inverse * t.Rotation()), ToBt(offset));
}

void WorldState::AddObject(ColliderRecord& record) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record.btShape.get());
  // The pointer and the index have to be set before the object enters the broadphase, since the
  // filter reads both while pairing.
  object->setUserPointer(&record);
  object->setUserIndex(static_cast<int>(ObjectKind::Event));
  object->setFriction(record.material.friction);
  object->setRestitution(record.material.bounce);
  if (record.body != nullptr) {
    // A twin: a sensor that follows the body and reports this collider's pairs.
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->forceActivationState(DISABLE_DEACTIVATION);
    // The rigid body may sit at its single collider, so offsetInverse first leads back to the
    // node's pose.
    object->setWorldTransform(record.body->rigid->getWorldTransform() * record.body->offsetInverse *
                              record.localToBody);
  } else {
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    flags |= record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(flags);
    // Asleep, so that the world does not re-box it every step.
    object->forceActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(StaticPose(*record.collider));
  }
  // With an overlap filter installed, Bullet decides pairs by that filter and not by these two
  // values.
  const int group = LayerBit(record.layer);
  const int mask = static_cast<int>(matrix_.Row(record.layer));
  record.proxyOnly = record.body == nullptr && record.trigger;
  if (record.proxyOnly) {
    // Grids hold thousands of these; the world's passes over its objects would visit each every step.
    btVector3 min, max;
    record.btShape->getAabb(object->getWorldTransform(), min, max);
    object->setBroadphaseHandle(broadphase_.createProxy(min, max, record.btShape->getShapeType(), object.get(), group,
                                                         mask, &dispatcher_));
  } else {
    world_.addCollisionObject(object.get(), group, mask);
  }
  // Moving the owner does not move the object, so the pointer held by the world or the proxy
  // remains valid.
  record.object = std::move(object);
  record.inWorld = true;
}

// May be called for a record that is already out. Its object is destroyed and later built anew,
// and removal takes the same route as the insertion did: a proxy-only trigger was never known to
// the world.
void WorldState::TakeOut(ColliderRecord& record) {
  if (record.inWorld && record.object) {
    if (record.proxyOnly) {
      btBroadphaseProxy* proxy = record.object->getBroadphaseHandle();
      // Pair algorithms are released while the proxy still exists.
      broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
      broadphase_.destroyProxy(proxy, &dispatcher_);
      record.object->setBroadphaseHandle(nullptr);
    } else {
      world_.removeCollisionObject(record.object.get());
    }
  }
  record.object.reset();
  record.inWorld = false;
  record.proxyOnly = false;
  // Triggers are not part of the body's shape, so their removal leaves it as it is.
  if (record.body != nullptr && !record.trigger) record.body->shapeDirty = true;
}

// The world does not update all boxes by itself, so a moved static collider would go on pairing at
// its old place without this.
void WorldState::Rebox(ColliderRecord& record) {
  if (!record.inWorld) return;
  if (record.proxyOnly) {
    btVector3 min, max;
    record.btShape->getAabb(record.object->getWorldTransform(), min, max);
    broadphase_.setAabb(record.object->getBroadphaseHandle(), min, max, &dispatcher_);
  } else {
    world_.updateSingleAabb(record.object.get());
  }
}

// Removing and adding drops the object's pairs and asks the filter again. A rigid body needs its
// own calls, and its activation state is set once more after the add.
void WorldState::ReAdd(btCollisionObject& object, int group, int mask) {
  if (auto* rigid = btRigidBody::upcast(&object)) {
    world_.removeRigidBody(rigid);
    world_.addRigidBody(rigid, group, mask);
    rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    world_.removeCollisionObject(&object);
    world_.addCollisionObject(&object, group, mask);
  }
}

// Frees the algorithms of the object's pairs but keeps the pairs; the next dispatch makes new ones
// for the present shape.
void WorldState::CleanPairs(btCollisionObject& object) {
  if (object.getBroadphaseHandle() != nullptr) {
    world_.getPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), &dispatcher_);
  }
}

void WorldState::Detach(ColliderRecord& record) {
  BodyRecord* body = record.body;
  if (body == nullptr) return;
  // TakeOut needs record.body, so the link is cut after it.
  TakeOut(record);
  std::erase(body->colliders, &record);
  body->shapeDirty = true;
  record.body = nullptr;
  record.childIndex = -1;
}

void WorldState::Attach(ColliderRecord& record, BodyRecord& body) {
  TakeOut(record);
  record.body = &body;
  // The list is sorted by id, so the order of a compound's children does not depend on the order
  // in which colliders joined.
  auto at = std::lower_bound(body.colliders.begin(), body.colliders.end(), &record,
                             [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
  body.colliders.insert(at, &record);
  body.shapeDirty = true;
}

// Bodies ----------------------------------------------------------------------------------------------

void WorldState::AddRigid(BodyRecord& body) {
  // Needs a live component, an up-to-date body.kinematic and a body that is out of the world.
  RigidBody& component = *body.body;
  btRigidBody& rigid = *body.rigid;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (body.kinematic) {
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    // Bullet treats zero mass as static, so a dynamic body gets a tiny mass at least. Inertia
    // grows in step with mass: 0.1 per unit becomes 0.5 at mass 5.
    const float mass = std::max(component.Mass(), 1e-7f);
    rigid.setMassProps(mass, body.unitInertia * mass);
  }
  // setMassProps(0) marks the body static; a kinematic body must not be, or it would not push.
  rigid.setCollisionFlags(flags);
  // Otherwise adding the body would overwrite its own gravity with the world's, which is zero.
  rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rigid.setDamping(0.0f, 0.0f);
  body.builtMass = body.kinematic ? 0.0f : std::max(component.Mass(), 1e-7f);
  rigid.setCenterOfMassTransform(SimulatedPose(body));
  rigid.setLinearVelocity(body.kinematic ? btVector3(0, 0, 0) : ToBt(component.velocity_));
  rigid.setAngularVelocity(body.kinematic ? btVector3(0, 0, 0) : ToBt(component.angularVelocity_));
  rigid.setGravity(component.GravityEnabled() && !body.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  rigid.updateInertiaTensor();
  world_.addRigidBody(&rigid, body.group, body.mask);
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  body.inWorld = true;
  // Remembers the transform just used, so that PlaceBody does not take it for a teleport.
  body.stamp = component.GetTransform().WorldChangeStamp();
}

// The rigid object itself is kept, ready to be added again.
void WorldState::RemoveRigid(BodyRecord& body) {
  if (body.inWorld && body.rigid) world_.removeRigidBody(body.rigid.get());
  body.inWorld = false;
}

// The node's pose moved by the offset, which is the identity unless exactly one solid collider
// serves as the shape.
btTransform WorldState::SimulatedPose(const BodyRecord& body) const {
  return NodePose(body.body->GetTransform()) * body.offset;
}

// Gathers the solid colliders that are in the world into one shape and derives everything that
// depends on them: layers, materials, inertia and sweep. A body with none gets an empty compound
// with group and mask 0, so it meets no other body.
void WorldState::RebuildBodyShape(BodyRecord& body) {
  body.shapeDirty = false;
  if (!body.rigid) return;
  btCompoundShape& compound = *body.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  std::vector<ColliderRecord*> solid;
  for (ColliderRecord* r : body.colliders) {
    r->childIndex = -1;
    if (r->inWorld && !r->trigger) solid.push_back(r);
  }
  int group = 0;
  int mask = 0;
  float inner = std::numeric_limits<float>::infinity();
  float friction = 0.0f;
  float bounce = 0.0f;
  for (ColliderRecord* r : solid) {
    r->childIndex = compound.getNumChildShapes();
    compound.addChildShape(r->localToBody, r->btShape.get());
    group |= LayerBit(r->layer);
    mask |= static_cast<int>(matrix_.Row(r->layer));
    inner = std::min(inner, InnerRadius(r->shape));
    friction += r->material.friction;
    bounce += r->material.bounce;
  }
  btCollisionShape* shape = &compound;
  body.offset = btTransform::getIdentity();
  // A single collider's shape is used directly, and the offset replaces the child transform. With
  // the collider at (0, 1, 0) the rigid body sits one unit above the node, and offsetInverse leads
  // back down. With several, the centre of mass stays at the node's origin.
  if (solid.size() == 1) {
    shape = solid.front()->btShape.get();
    body.offset = solid.front()->localToBody;
  }
  body.offsetInverse = body.offset.inverse();
  if (!solid.empty()) {
    // Computed for mass 1; AddRigid multiplies it by the real mass.
    shape->calculateLocalInertia(1.0f, body.unitInertia);
    body.rigid->setFriction(friction / static_cast<float>(solid.size()));
    body.rigid->setRestitution(bounce / static_cast<float>(solid.size()));
  } else {
    body.unitInertia = btVector3(0.1f, 0.1f, 0.1f);  // a ball of radius 0.5
  }
  RigidBody* component = body.body.Get();
  // Bullet sweeps only convex shapes, which rules out the compound.
  const bool continuous = component != nullptr && component->ContinuousCollision() && !body.kinematic && solid.size() == 1;
  // The sweep starts once a step moves the body further than half the inner radius: 0.5 gives a
  // threshold of 0.25 and a swept ball of 0.49. Zero turns it off.
  body.rigid->setCcdMotionThreshold(continuous ? 0.5f * inner : 0.0f);
  body.rigid->setCcdSweptSphereRadius(continuous ? 0.98f * inner : 0.0f);
  body.builtMass = -1.0f;  // the inertia changed: set the mass again before the step
  body.group = group;
  body.mask = mask;
  if (component == nullptr) return;
  // The shape's type may change, so the body pairs again from scratch.
  const bool wasInWorld = body.inWorld;
  if (wasInWorld) world_.removeRigidBody(body.rigid.get());
  body.rigid->setCollisionShape(shape);
  const btVector3 velocity = body.rigid->getLinearVelocity();
  const btVector3 spin = body.rigid->getAngularVelocity();
  // The offset may have changed, so the pose is worked out again from the node; otherwise the
  // collider would jump.
  body.rigid->setCenterOfMassTransform(SimulatedPose(body));
  body.rigid->setLinearVelocity(velocity);
  body.rigid->setAngularVelocity(spin);
  if (wasInWorld) {
    world_.addRigidBody(body.rigid.get(), group, mask);
    body.rigid->forceActivationState(DISABLE_DEACTIVATION);
  }
}

// Runs for every body in each sync, moved or not, because a collider's offset or object may have
// changed while the body stood still.
void WorldState::PlaceBody(BodyRecord& body) {
  RigidBody* component = body.body.Get();
  if (component == nullptr || !body.inWorld) return;
  engine::Transform& t = component->GetTransform();
  const std::uint64_t stamp = t.WorldChangeStamp();
  if (body.kinematic) {
    // The step reads the move since the last pose as the kinematic body's velocity.
    if (stamp != body.stamp) body.rigid->setWorldTransform(SimulatedPose(body));
  } else if (stamp != body.stamp) {
    // A teleport: placed without a sweep, velocity kept.
    body.rigid->setCenterOfMassTransform(SimulatedPose(body));
  }
  body.stamp = stamp;
  world_.updateSingleAabb(body.rigid.get());
  // Twins are placed from the rigid body and not from the node, so they coincide with the
  // simulated shape.
  const btTransform nodePose = body.rigid->getWorldTransform() * body.offsetInverse;
  for (ColliderRecord* r : body.colliders) {
    // A collider of zero size has no object to place.
    if (!r->inWorld) continue;
    r->object->setWorldTransform(nodePose * r->localToBody);
    world_.updateSingleAabb(r->object.get());
  }
}

}  // namespace physics

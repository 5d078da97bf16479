#pragma once
// The world's side of one collider: what was built for it and the event object that stands for it.
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/bullet/Bullet.h"
#include "platform/physics/bullet/ListenerCache.h"

namespace physics {

struct BodyRecord;

struct ColliderRecord {
  explicit ColliderRecord(Collider& c) : collider(&c), id(c.GetInstanceID()) {}

  engine::Ref<Collider> collider;  // null once destroyed
  int id;
  bool registered = true;       // false once disabled, deactivated or destroyed
  bool leftInDispatch = false;  // it left during the dispatch running now

  // As built
  BodyRecord* body = nullptr;
  bool inWorld = false;
  // A static trigger lives in the broadphase only: the world's per-object passes never visit it.
  bool proxyOnly = false;
  ColliderShape shape;
  bool trigger = false;
  int layer = 0;
  PhysicsMaterial material;
  btTransform localToBody = btTransform::getIdentity();  // with a body
  int childIndex = -1;                                    // in the body's compound, -1 when not a child
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;

  // Who hears this collider's events: its node, and its body's node when that is another one.
  ListenerCache ownListeners;
  ListenerCache bodyListeners;
};

}  // namespace physics

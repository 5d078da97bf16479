/*
 * Decides from an object's kind, in its user index, and the record behind its user pointer whether
 * two objects may pair. Two bodies, a body with a collider, and two event objects each have their
 * own rules. Bullet asks when a pair is about to be made, not for pairs it already holds, so a
 * change of layer, trigger or body state takes effect only once the objects pair again.
 */
#include "platform/physics/bullet/PairFilter.h"

#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/ObjectKind.h"

namespace physics {
namespace {

ObjectKind KindOf(const btCollisionObject& o) { return static_cast<ObjectKind>(o.getUserIndex()); }
const ColliderRecord& ColliderOf(const btCollisionObject& o) {
  return *static_cast<const ColliderRecord*>(o.getUserPointer());
}
const BodyRecord& BodyOf(const btCollisionObject& o) { return *static_cast<const BodyRecord*>(o.getUserPointer()); }

bool IsDynamic(const BodyRecord* body) { return body != nullptr && !body->kinematic; }

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (a == nullptr || b == nullptr) return false;
  return Allows(*a, *b);
}

bool PairFilter::Allows(const btCollisionObject& a, const btCollisionObject& b) const {
  const ObjectKind ka = KindOf(a);
  const ObjectKind kb = KindOf(b);
  if (ka == ObjectKind::Body && kb == ObjectKind::Body) {
    const BodyRecord& x = BodyOf(a);
    const BodyRecord& y = BodyOf(b);
    if (!IsDynamic(&x) && !IsDynamic(&y)) return false;
    // group holds the layers of a body's solid colliders, mask the layers they meet.
    return (x.group & y.mask) != 0;
  }
  if (ka == ObjectKind::Body || kb == ObjectKind::Body) {
    const BodyRecord& body = BodyOf(ka == ObjectKind::Body ? a : b);
    const ColliderRecord& other = ColliderOf(ka == ObjectKind::Body ? b : a);
    // A body's simulated object answers only static solid colliders; twins carry the events.
    if (other.body != nullptr || other.trigger || body.kinematic) return false;
    // The shift binds before the and: mask 0b1010 accepts layer 3 and refuses layer 2.
    return (body.mask >> other.layer & 1) != 0;
  }
  if (ka != ObjectKind::Event || kb != ObjectKind::Event) return false;
  const ColliderRecord& x = ColliderOf(a);
  const ColliderRecord& y = ColliderOf(b);
  if (x.body == nullptr && y.body == nullptr) return false;
  // Two null bodies were refused above, so equality here means one shared body.
  if (x.body == y.body) return false;
  if (!matrix_.Meets(x.layer, y.layer)) return false;
  // Solid colliders without a dynamic body between them give no events; a trigger on either side
  // is enough.
  if (!x.trigger && !y.trigger && !IsDynamic(x.body) && !IsDynamic(y.body)) return false;
  return true;
}

}  // namespace physics

// WorldState: the sorted, guarded delivery of one step's events.
#include <algorithm>
#include <exception>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {
namespace {

// Turns one step's deliveries into listener calls in a fixed order. Dispatch sorts them and holds
// dispatching_ true while Deliver handles one at a time. Both rely on the leftInDispatch flags: a
// flagged collider neither receives nor causes further events until Dispatch clears the flags
// after the last delivery. An exception from a listener is logged under its hook name and does not
// stop the calls that follow.
const char* HookName(DeliveryKind kind) {
  switch (kind) {
    case DeliveryKind::End:
      return "OnTriggerEnd";
    case DeliveryKind::Begin:
      return "OnTriggerBegin";
    case DeliveryKind::Stay:
      return "OnTriggerStay";
    case DeliveryKind::Contact:
      return "OnContactBegin";
  }
  return "";
}

}  // namespace

// A collider without a record passes this test; Deliver drops it later, when it finds the record
// null.
bool WorldState::Receivable(const Collider& collider) const {
  return collider.IsActiveAndEnabled() && (collider.record_ == nullptr || !collider.record_->leftInDispatch);
}

void WorldState::Dispatch(std::vector<Delivery>& deliveries) {
  // Sort small keys, not the deliveries themselves.
  struct Order {
    int receiver;
    int other;
    int kind;
    std::size_t index;
  };
  std::vector<Order> order;
  order.reserve(deliveries.size());
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    const Delivery& d = deliveries[i];
    order.push_back({d.receiverId, d.otherId, static_cast<int>(d.kind), i});
  }
  // Ids give an order that does not depend on memory addresses: (3,7), (3,5), (2,9) come out as
  // (2,9), (3,5), (3,7). For one receiver and partner, the numeric value of the kind decides.
  std::sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
    if (a.receiver != b.receiver) return a.receiver < b.receiver;
    if (a.other != b.other) return a.other < b.other;
    return a.kind < b.kind;
  });
  dispatching_ = true;
  for (const Order& o : order) Deliver(deliveries[o.index]);
  dispatching_ = false;
  // Looked up by id because a record may be gone by now; a missing one needs no reset.
  for (int id : leftInDispatch_) {
    auto it = colliders_.find(id);
    if (it != colliders_.end()) it->second->leftInDispatch = false;
  }
  leftInDispatch_.clear();
}

void WorldState::Deliver(Delivery& d) {
  // A destroyed partner gives nothing; one that left earlier in this dispatch neither.
  const auto stillValid = [&] {
    Collider* receiver = d.receiver.Get();
    Collider* other = d.other.Get();
    if (receiver == nullptr || other == nullptr || !Receivable(*receiver)) return false;
    return other->record_ == nullptr || !other->record_->leftInDispatch;
  };
  if (!stillValid()) return;
  Collider& receiver = *d.receiver;
  Collider& other = *d.other;
  ColliderRecord* record = receiver.record_;
  if (record == nullptr) return;
  // Marked only once the checks above have passed, but before the listeners run, so it counts even
  // if nobody is listening.
  if (d.kind == DeliveryKind::Begin) pairs_.MarkBegun(d.key, d.receiverId);
  if (d.kind == DeliveryKind::Contact) {
    d.contact.other = &other;
    d.contact.otherBody =
        other.record_ != nullptr && other.record_->body != nullptr ? other.record_->body->body.Get() : nullptr;
  }
  const auto call = [&](const std::vector<ListenerCache::Entry>& entries) {
    for (const ListenerCache::Entry& entry : entries) {
      engine::Component* component = entry.component.Get();
      if (component == nullptr) continue;
      // A component without a behaviour has no enabled state of its own, so its node's activity
      // decides.
      const bool listening = entry.behaviour != nullptr ? entry.behaviour->IsActiveAndEnabled()
                                                        : component->GetNode().ActiveInHierarchy();
      // Asked again before each listener, since the previous one may have disabled or destroyed
      // either collider.
      if (!listening || !stillValid()) continue;
      try {
        switch (d.kind) {
          case DeliveryKind::End:
            entry.listener->OnTriggerEnd(other);
            break;
          case DeliveryKind::Begin:
            entry.listener->OnTriggerBegin(other);
            break;
          case DeliveryKind::Stay:
            entry.listener->OnTriggerStay(other);
            break;
          case DeliveryKind::Contact:
            entry.listener->OnContactBegin(d.contact);
            break;
        }
      } catch (...) {
        engine::Log::Error("Exception in " + engine::TypeName(*component) + "." + HookName(d.kind) + " , msg:" +
                               engine::FullText(std::current_exception()),
                           component);
      }
    }
  };
  call(record->ownListeners.Of(receiver.GetNode()));
  RigidBody* body = record->body != nullptr ? record->body->body.Get() : nullptr;
  // Listeners on the body's node hear the event too. When the body shares the collider's node, the
  // first call has already reached them, and a second would deliver the event twice.
  if (body != nullptr && &body->GetNode() != &receiver.GetNode()) call(record->bodyListeners.Of(body->GetNode()));
}

}  // namespace physics

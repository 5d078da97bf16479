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

void AddListeners(const engine::Node& node, std::vector<engine::Ref<engine::Component>>& out) {
  std::vector<engine::Component*> found;
  for (const auto& component : node.Components()) {
    if (dynamic_cast<ContactListener*>(component.get()) != nullptr) found.push_back(component.get());
  }
  std::sort(found.begin(), found.end(), [](const engine::Component* a, const engine::Component* b) {
    if (a->CachedOrder() != b->CachedOrder()) return a->CachedOrder() < b->CachedOrder();
    return a->GetInstanceID() < b->GetInstanceID();
  });
  for (engine::Component* c : found) out.emplace_back(c);
}

bool Listening(const engine::Component& component) {
  if (const auto* behaviour = dynamic_cast<const engine::Behaviour*>(&component)) {
    return behaviour->IsActiveAndEnabled();
  }
  return component.GetNode().ActiveInHierarchy();
}

}  // namespace

bool WorldState::Receivable(const Collider& collider) const {
  return collider.IsActiveAndEnabled() && (collider.record_ == nullptr || !collider.record_->leftInDispatch);
}

void WorldState::Dispatch(std::vector<Delivery>& deliveries) {
  std::sort(deliveries.begin(), deliveries.end());
  dispatching_ = true;
  for (Delivery& d : deliveries) Deliver(d);
  dispatching_ = false;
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
  if (d.kind == DeliveryKind::Begin) pairs_.MarkBegun(d.key, d.receiverId);
  if (d.kind == DeliveryKind::Contact) {
    d.contact.other = &other;
    d.contact.otherBody = other.AttachedBody();
  }

  std::vector<engine::Ref<engine::Component>> listeners;
  AddListeners(receiver.GetNode(), listeners);
  if (RigidBody* body = receiver.AttachedBody(); body != nullptr && &body->GetNode() != &receiver.GetNode()) {
    AddListeners(body->GetNode(), listeners);
  }
  for (const engine::Ref<engine::Component>& ref : listeners) {
    engine::Component* component = ref.Get();
    if (component == nullptr || !Listening(*component) || !stillValid()) continue;
    auto* listener = dynamic_cast<ContactListener*>(component);
    try {
      switch (d.kind) {
        case DeliveryKind::End:
          listener->OnTriggerEnd(other);
          break;
        case DeliveryKind::Begin:
          listener->OnTriggerBegin(other);
          break;
        case DeliveryKind::Stay:
          listener->OnTriggerStay(other);
          break;
        case DeliveryKind::Contact:
          listener->OnContactBegin(d.contact);
          break;
      }
    } catch (...) {
      engine::Log::Error("Exception in " + engine::TypeName(*component) + "." + HookName(d.kind) + " , msg:" +
                             engine::FullText(std::current_exception()),
                         component);
    }
  }
}

}  // namespace physics

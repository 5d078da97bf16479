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

template <class Valid, class Call>
void WorldState::CallListeners(ColliderRecord& record, Collider& receiver, const char* hook, const Valid& stillValid,
                               const Call& call) {
  const auto each = [&](const std::vector<ListenerCache::Entry>& entries) {
    for (const ListenerCache::Entry& entry : entries) {
      engine::Component* component = entry.component.Get();
      if (component == nullptr) continue;
      const bool listening = entry.behaviour != nullptr ? entry.behaviour->IsActiveAndEnabled()
                                                        : component->GetNode().ActiveInHierarchy();
      if (!listening || !stillValid()) continue;
      try {
        call(*entry.listener);
      } catch (...) {
        engine::Log::Error("Exception in " + engine::TypeName(*component) + "." + hook + " , msg:" +
                               engine::FullText(std::current_exception()),
                           component);
      }
    }
  };
  each(record.ownListeners.Of(receiver.GetNode()));
  RigidBody* body = record.body != nullptr ? record.body->body.Get() : nullptr;
  if (body != nullptr && &body->GetNode() != &receiver.GetNode()) each(record.bodyListeners.Of(body->GetNode()));
}

void WorldState::Dispatch(std::vector<Delivery>& deliveries, std::vector<GridDelivery>& cells) {
  // Sort small keys, not the deliveries themselves. A receiver's cell events come after its collider
  // events: grid by grid, ends before begins, each in cell order.
  struct Order {
    int receiver;
    int phase;
    int other;
    int kind;
    int cell;
    std::size_t index;
  };
  std::vector<Order> order;
  order.reserve(deliveries.size() + cells.size());
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    const Delivery& d = deliveries[i];
    order.push_back({d.receiverId, 0, d.otherId, static_cast<int>(d.kind), 0, i});
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const GridDelivery& d = cells[i];
    order.push_back({d.receiverId, 1, d.gridSeq, static_cast<int>(d.kind), d.cell, i});
  }
  std::sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
    if (a.receiver != b.receiver) return a.receiver < b.receiver;
    if (a.phase != b.phase) return a.phase < b.phase;
    if (a.other != b.other) return a.other < b.other;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.cell < b.cell;
  });
  dispatching_ = true;
  for (const Order& o : order) {
    if (o.phase == 0) {
      Deliver(deliveries[o.index]);
    } else {
      DeliverCell(cells[o.index]);
    }
  }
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
  ColliderRecord* record = receiver.record_;
  if (record == nullptr) return;
  if (d.kind == DeliveryKind::Begin) pairs_.MarkBegun(d.key, d.receiverId);
  if (d.kind == DeliveryKind::Contact) {
    d.contact.other = &other;
    d.contact.otherBody =
        other.record_ != nullptr && other.record_->body != nullptr ? other.record_->body->body.Get() : nullptr;
  }
  CallListeners(*record, receiver, HookName(d.kind), stillValid, [&](ContactListener& listener) {
    switch (d.kind) {
      case DeliveryKind::End:
        listener.OnTriggerEnd(other);
        break;
      case DeliveryKind::Begin:
        listener.OnTriggerBegin(other);
        break;
      case DeliveryKind::Stay:
        listener.OnTriggerStay(other);
        break;
      case DeliveryKind::Contact:
        listener.OnContactBegin(d.contact);
        break;
    }
  });
}

void WorldState::DeliverCell(GridDelivery& d) {
  // A grid destroyed earlier in this dispatch gives nothing more.
  const auto stillValid = [&] {
    Collider* receiver = d.receiver.Get();
    return d.grid->grid != nullptr && receiver != nullptr && Receivable(*receiver);
  };
  if (!stillValid()) return;
  Collider& receiver = *d.receiver;
  ColliderRecord* record = receiver.record_;
  if (record == nullptr) return;
  const int countX = d.grid->def.countX;
  const GridCell cell{d.grid->grid, d.cell % countX, d.cell / countX};
  const bool begin = d.kind == DeliveryKind::Begin;
  CallListeners(*record, receiver, begin ? "OnGridCellBegin" : "OnGridCellEnd", stillValid,
                [&](ContactListener& listener) {
                  if (begin) {
                    listener.OnGridCellBegin(cell);
                  } else {
                    listener.OnGridCellEnd(cell);
                  }
                });
}

void WorldState::AddGrid(TriggerGrid& grid) {
  grids_.push_back(std::make_unique<GridRecord>(*this, grid, nextGridSeq_++));
  GridRecord::Link(grid, *grids_.back());
}

void WorldState::RemoveGrid(GridRecord& record) {
  if (record.grid != nullptr) GridRecord::Unlink(*record.grid);
  record.grid = nullptr;
  gridsRemoved_ = true;
  if (!dispatching_) DropRemovedGrids();
}

void WorldState::DropRemovedGrids() {
  if (!gridsRemoved_) return;
  gridsRemoved_ = false;
  std::erase_if(grids_, [](const std::unique_ptr<GridRecord>& g) { return g->grid == nullptr; });
}

}  // namespace physics

#pragma once
// One event for one side of a collider pair, waiting for the sorted dispatch.
#include <utility>

#include "platform/engine/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace physics {

// The order of kinds within one (receiver, other) pair.
enum class DeliveryKind { End = 0, Begin = 1, Stay = 2, Contact = 3 };

using PairKey = std::pair<int, int>;  // collider instance ids, lower first

struct GridRecord;

// A cell event: kind End or Begin, cell index i + j * countX.
struct GridDelivery {
  int receiverId = 0;
  int gridSeq = 0;
  DeliveryKind kind = DeliveryKind::Begin;
  int cell = 0;
  engine::Ref<Collider> receiver;
  GridRecord* grid = nullptr;
};

struct Delivery {
  int receiverId = 0;
  int otherId = 0;
  DeliveryKind kind = DeliveryKind::Begin;
  engine::Ref<Collider> receiver;
  engine::Ref<Collider> other;
  PairKey key;
  Contact contact;  // kind Contact: point, normal and relative velocity; the rest is filled on delivery

  friend bool operator<(const Delivery& a, const Delivery& b) {
    if (a.receiverId != b.receiverId) return a.receiverId < b.receiverId;
    if (a.otherId != b.otherId) return a.otherId < b.otherId;
    return static_cast<int>(a.kind) < static_cast<int>(b.kind);
  }
};

}  // namespace physics

#pragma once
// The pairs that overlap (triggers) or touch (contacts), step to step, and the events their changes
// make. A side gets a stay or an end only for a pair whose begin it received.
#include <cstddef>
#include <map>
#include <vector>

#include "platform/physics/bullet/Delivery.h"
#include "platform/physics/bullet/PairObservation.h"

namespace physics {

class PairTracker {
 public:
  // A contact begins at a distance below kTouch and lasts while some point is closer than kHold.
  static constexpr float kTouch = 1e-3f;
  static constexpr float kHold = 0.02f;

  // Appends this step's deliveries; `observations` are sorted by key. Pairs not observed have ended.
  void Update(const std::vector<PairObservation>& observations, std::vector<Delivery>& out);
  bool Contains(const PairKey& key) const { return pairs_.count(key) != 0; }
  // The begin of `key` reached the side `receiverId`.
  void MarkBegun(const PairKey& key, int receiverId);

  std::size_t Count() const { return pairs_.size(); }

 private:
  struct PairState {
    bool trigger = false;
    bool begunA = false;
    bool begunB = false;
    engine::Ref<Collider> a;
    engine::Ref<Collider> b;
  };

  static void Emit(const PairKey& key, const PairState& state, DeliveryKind kind, bool toA, bool toB,
                   std::vector<Delivery>& out);
  static void EmitEnd(const PairKey& key, const PairState& state, std::vector<Delivery>& out);

  std::map<PairKey, PairState> pairs_;
};

}  // namespace physics

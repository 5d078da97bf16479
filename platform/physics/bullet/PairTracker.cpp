/*
 * Turns each step's measured pairs into deliveries by merging them with the ordered map of live
 * pairs. A trigger pair goes through begin, stay and end; a contact pair gives one contact when it
 * starts and ends silently. Whoever hands out a begin has to call MarkBegun for that side, since
 * later stays and ends follow those flags.
 */
#include "platform/physics/bullet/PairTracker.h"

#include "platform/physics/bullet/ColliderRecord.h"

namespace physics {

void PairTracker::Emit(const PairKey& key, const PairState& state, DeliveryKind kind, bool toA, bool toB,
                       std::vector<Delivery>& out) {
  if (toA) {
    Delivery d;
    d.receiverId = key.first;
    d.otherId = key.second;
    d.kind = kind;
    d.receiver = state.a;
    d.other = state.b;
    d.key = key;
    out.push_back(std::move(d));
  }
  if (toB) {
    Delivery d;
    d.receiverId = key.second;
    d.otherId = key.first;
    d.kind = kind;
    d.receiver = state.b;
    d.other = state.a;
    d.key = key;
    out.push_back(std::move(d));
  }
}

void PairTracker::EmitEnd(const PairKey& key, const PairState& state, std::vector<Delivery>& out) {
  if (state.trigger) Emit(key, state, DeliveryKind::End, state.begunA, state.begunB, out);
}

void PairTracker::Update(const std::vector<PairObservation>& observations, std::vector<Delivery>& out) {
  auto pair = pairs_.begin();
  // Both are sorted by key: walk them together.
  for (const PairObservation& obs : observations) {
    const PairKey& key = obs.key;
    // Live pairs with a lower key were not observed. With (1,2) and (1,5) live and only (1,5)
    // observed, (1,2) ends here.
    while (pair != pairs_.end() && pair->first < key) {
      EmitEnd(pair->first, pair->second, out);
      pair = pairs_.erase(pair);
    }
    bool known = pair != pairs_.end() && pair->first == key;
    if (known && pair->second.trigger != obs.trigger) {
      // The pair changed kind (a trigger flag or a body's state): the old one ends, the new one starts.
      EmitEnd(pair->first, pair->second, out);
      pair = pairs_.erase(pair);
      known = false;
    }
    if (obs.trigger) {
      const bool overlapping = obs.distance < 0.0f;
      if (!known) {
        // Nothing was inserted, so the iterator must stay on the next live pair.
        if (!overlapping) continue;
        PairState state;
        state.trigger = true;
        state.a = obs.a->collider;
        state.b = obs.b->collider;
        // The iterator stands on the first higher key, which makes it an exact hint; the increment
        // after the emit returns to that key.
        pair = pairs_.emplace_hint(pair, key, std::move(state));
        Emit(key, pair->second, DeliveryKind::Begin, true, true, out);
        ++pair;
      } else if (overlapping) {
        Emit(key, pair->second, DeliveryKind::Stay, pair->second.begunA, pair->second.begunB, out);
        ++pair;
      } else {
        EmitEnd(key, pair->second, out);
        pair = pairs_.erase(pair);
      }
      continue;
    }
    if (!known) {
      // Begin at 0.001 and hold to 0.02: a resting contact that drifts to 0.01 stays the same
      // contact and does not report again. The negated test also turns away a NaN distance.
      if (!(obs.distance < kTouch)) continue;
      PairState state;
      state.a = obs.a->collider;
      state.b = obs.b->collider;
      pair = pairs_.emplace_hint(pair, key, std::move(state));
      const std::size_t first = out.size();
      Emit(key, pair->second, DeliveryKind::Contact, true, true, out);
      // Each side sees the normal pointing towards itself and its own velocity relative to the
      // other.
      for (std::size_t i = first; i < out.size(); ++i) {
        Delivery& d = out[i];
        const bool toA = d.receiverId == key.first;
        d.contact.point = obs.point;
        d.contact.normal = toA ? obs.normalTowardsA : -obs.normalTowardsA;
        d.contact.relativeVelocity = toA ? obs.velocityOfAMinusB : -obs.velocityOfAMinusB;
      }
      ++pair;
    } else if (obs.distance < kHold) {
      ++pair;
    } else {
      pair = pairs_.erase(pair);
    }
  }
  while (pair != pairs_.end()) {
    EmitEnd(pair->first, pair->second, out);
    pair = pairs_.erase(pair);
  }
}

// The pair may have ended before its begin was handed out; then there is nothing to mark.
void PairTracker::MarkBegun(const PairKey& key, int receiverId) {
  auto it = pairs_.find(key);
  if (it == pairs_.end()) return;
  if (receiverId == key.first) it->second.begunA = true;
  if (receiverId == key.second) it->second.begunB = true;
}

}  // namespace physics

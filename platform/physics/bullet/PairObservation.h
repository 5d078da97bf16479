#pragma once
// What one step's narrow phase says about one pair of event objects.
#include "platform/engine/math/Vec3.h"

namespace physics {

struct ColliderRecord;

struct PairObservation {
  ColliderRecord* a = nullptr;  // the lower instance id
  ColliderRecord* b = nullptr;
  bool trigger = false;          // either side is a trigger; otherwise a contact pair
  float minDistance = 1e30f;     // negative: overlap with depth
  engine::Vec3 point;
  engine::Vec3 normalTowardsA;   // unit, from b towards a
  engine::Vec3 velocityOfAMinusB;
};

}  // namespace physics

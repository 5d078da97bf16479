#pragma once
// What one step's narrow phase says about one pair of event objects.
#include "platform/engine/math/Vec3.h"
#include "platform/physics/bullet/Delivery.h"

namespace physics {

struct ColliderRecord;

struct PairObservation {
  PairKey key;
  ColliderRecord* a = nullptr;  // the lower instance id
  ColliderRecord* b = nullptr;
  bool trigger = false;          // either side is a trigger; otherwise a contact pair
  float distance = 1e30f;        // signed: negative is an overlap with depth
  engine::Vec3 point;            // for a contact that begins
  engine::Vec3 normalTowardsA;   // unit, from b towards a
  engine::Vec3 velocityOfAMinusB;
};

}  // namespace physics

#pragma once
// The item behind a collider, by the collider's instance id: shared by the players' pick-ups and the
// reset objects, one table per engine. An entry whose item is gone is looked up again.
namespace physics {
class Collider;
}

namespace gameplay {

class BonusObject;

class BonusObjectCache {
 public:
  // The collider's item (on its node, else above it), or null.
  static BonusObject* Find(physics::Collider& collider);
  static void Clear();
};

}  // namespace gameplay

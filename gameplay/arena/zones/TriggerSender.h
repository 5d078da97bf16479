#pragma once
// On each player: passes its trigger contacts with "Triggerable" colliders to the zone's TriggerableBase,
// found through a per-engine cache by the collider's instance id.
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/physics/ContactListener.h"

namespace physics {
class RigidBody;
}

namespace gameplay {

class TriggerableBase;

class TriggerSender : public engine::Cloneable<TriggerSender, engine::Behaviour>, public physics::ContactListener {
 public:
  TriggerSender() = default;
  TriggerSender(const TriggerSender& other) : Cloneable(other), id(other.id) {}

  int id = 0;  // the player's seat

  // The body on its node, taken on first use.
  physics::RigidBody* rigidBody();

  void OnTriggerBegin(physics::Collider& other) override;
  void OnTriggerStay(physics::Collider& other) override;
  void OnTriggerEnd(physics::Collider& other) override;

  // The zone of a "Triggerable" collider; throws "No TriggerableBase Component" when it has none.
  static TriggerableBase& Lookup(physics::Collider& other);

 private:
  engine::Ref<physics::RigidBody> rigidBody_;
};

}  // namespace gameplay

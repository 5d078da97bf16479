#pragma once
// A ContactListener that writes what it receives to a PhysicsEventLog, and can act on an event (to
// test changes made inside the dispatch).
#include <functional>

#include "platform/engine/scene/Behaviour.h"
#include "platform/physics/Contact.h"
#include "platform/physics/ContactListener.h"
#include "tests/support/PhysicsEventLog.h"

namespace testsupport {

class PhysicsEventRecorder : public engine::Cloneable<PhysicsEventRecorder, engine::Behaviour>,
                             public physics::ContactListener {
 public:
  PhysicsEventRecorder() = default;
  PhysicsEventRecorder(const PhysicsEventRecorder&) = default;

  void SetLog(PhysicsEventLog* log) { log_ = log; }
  // Called after each recorded event.
  std::function<void(const PhysicsEvent&, physics::Collider& other)> onEvent;

  const physics::Contact& LastContact() const { return lastContact_; }

  void OnTriggerBegin(physics::Collider& other) override { Record(PhysicsEventKind::Begin, other); }
  void OnTriggerStay(physics::Collider& other) override { Record(PhysicsEventKind::Stay, other); }
  void OnTriggerEnd(physics::Collider& other) override { Record(PhysicsEventKind::End, other); }
  void OnContactBegin(const physics::Contact& contact) override {
    lastContact_ = contact;
    Record(PhysicsEventKind::Contact, *contact.other);
  }

 private:
  void Record(PhysicsEventKind kind, physics::Collider& other);

  PhysicsEventLog* log_ = nullptr;
  physics::Contact lastContact_;
};

}  // namespace testsupport

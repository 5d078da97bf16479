#pragma once
// A ContactListener that writes what it receives to a PhysicsEventLog, and can act on an event (to
// test changes made inside the dispatch).
#include <functional>

#include "platform/engine/scene/Behaviour.h"
#include "platform/physics/Contact.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/GridCell.h"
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
  std::function<void(const PhysicsEvent&, const physics::GridCell& cell)> onCell;

  const physics::Contact& LastContact() const { return lastContact_; }

  void OnTriggerBegin(physics::Collider& other) override { Record(PhysicsEventKind::Begin, other); }
  void OnTriggerStay(physics::Collider& other) override { Record(PhysicsEventKind::Stay, other); }
  void OnTriggerEnd(physics::Collider& other) override { Record(PhysicsEventKind::End, other); }
  void OnContactBegin(const physics::Contact& contact) override {
    lastContact_ = contact;
    Record(PhysicsEventKind::Contact, *contact.other);
  }
  void OnGridCellBegin(const physics::GridCell& cell) override { RecordCell(PhysicsEventKind::CellBegin, cell); }
  void OnGridCellEnd(const physics::GridCell& cell) override { RecordCell(PhysicsEventKind::CellEnd, cell); }

 private:
  void Record(PhysicsEventKind kind, physics::Collider& other);
  void RecordCell(PhysicsEventKind kind, const physics::GridCell& cell);
  long long StepNow() const;

  PhysicsEventLog* log_ = nullptr;
  physics::Contact lastContact_;
};

}  // namespace testsupport

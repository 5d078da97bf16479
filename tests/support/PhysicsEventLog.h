#pragma once
// The events that PhysicsEventRecorders saw, as (step, receiver, other, kind), in delivery order.
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// CellBegin and CellEnd: trigger-grid cells, `other` "cell_i_j".
enum class PhysicsEventKind { Begin, Stay, End, Contact, CellBegin, CellEnd };

struct PhysicsEvent {
  long long step = 0;
  std::string receiver;  // the recorder's node
  std::string other;     // the other collider's node
  PhysicsEventKind kind = PhysicsEventKind::Begin;

  friend bool operator==(const PhysicsEvent&, const PhysicsEvent&) = default;
};

std::ostream& operator<<(std::ostream& out, PhysicsEventKind kind);
std::ostream& operator<<(std::ostream& out, const PhysicsEvent& event);

class PhysicsEventLog {
 public:
  void Add(PhysicsEvent event) { events_.push_back(std::move(event)); }
  const std::vector<PhysicsEvent>& All() const { return events_; }
  // The events added since the previous Take.
  std::vector<PhysicsEvent> Take();
  std::size_t Count(PhysicsEventKind kind) const;
  std::size_t Count(PhysicsEventKind kind, const std::string& receiver) const;
  void Clear() {
    events_.clear();
    taken_ = 0;
  }

 private:
  std::vector<PhysicsEvent> events_;
  std::size_t taken_ = 0;
};

}  // namespace testsupport

#include "tests/support/PhysicsEventLog.h"

namespace testsupport {

std::ostream& operator<<(std::ostream& out, PhysicsEventKind kind) {
  switch (kind) {
    case PhysicsEventKind::Begin:
      return out << "begin";
    case PhysicsEventKind::Stay:
      return out << "stay";
    case PhysicsEventKind::End:
      return out << "end";
    case PhysicsEventKind::Contact:
      return out << "contact";
    case PhysicsEventKind::CellBegin:
      return out << "cell begin";
    case PhysicsEventKind::CellEnd:
      return out << "cell end";
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const PhysicsEvent& event) {
  return out << "{" << event.step << " " << event.receiver << " <- " << event.other << " " << event.kind << "}";
}

std::vector<PhysicsEvent> PhysicsEventLog::Take() {
  // taken_ indexes the first event not yet handed out: with five events and taken_ at 3, this
  // copies the last two and moves taken_ to 5. The events stay in the log.
  std::vector<PhysicsEvent> taken(events_.begin() + static_cast<std::ptrdiff_t>(taken_), events_.end());
  taken_ = events_.size();
  return taken;
}

std::size_t PhysicsEventLog::Count(PhysicsEventKind kind) const {
  std::size_t n = 0;
  // Counts everything since the last Clear, including events that Take has already returned.
  for (const auto& e : events_) n += e.kind == kind ? 1 : 0;
  return n;
}

std::size_t PhysicsEventLog::Count(PhysicsEventKind kind, const std::string& receiver) const {
  std::size_t n = 0;
  for (const auto& e : events_) n += e.kind == kind && e.receiver == receiver ? 1 : 0;
  return n;
}

}  // namespace testsupport

#pragma once
// Every packet the relay receives and sends: time, relay id, channel, op and the decoded fields (the key
// shown as "<redacted>"). Thread-safe; tests read it to see what went over the relay.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace tools {

struct RelayPacketLogEntry {
  double time = 0.0;
  int relayId = 0;
  int channel = 0;
  bool outgoing = false;
  int op = -1;  // -1 for an empty packet
  std::string fields;  // the decoded packet, or "bad packet: <reason>"

  // "12.500 in r3 ch0 JoinServer {code ...}"
  std::string Line() const;
};

class RelayPacketLog {
 public:
  // A long-running relay keeps the newest entries only.
  static constexpr std::size_t kMaxEntries = 200000;

  void Add(RelayPacketLogEntry entry);
  std::vector<RelayPacketLogEntry> Entries() const;
  // Entries of this op and direction; of every relay when relayId is 0, else of that relay.
  std::size_t Count(int op, bool outgoing, int relayId = 0) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<RelayPacketLogEntry> entries_;
};

}  // namespace tools

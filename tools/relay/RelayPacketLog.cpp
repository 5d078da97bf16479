/*
 * Keeps packet entries in arrival order under one mutex, and hands out copies so readers need no
 * lock of their own.
 */
#include "tools/relay/RelayPacketLog.h"

#include <cstdio>

namespace tools {

std::string RelayPacketLogEntry::Line() const {
  char head[64];
  std::snprintf(head, sizeof head, "%.3f %s r%d ch%d ", time, outgoing ? "out" : "in", relayId, channel);
  return head + fields;
}

void RelayPacketLog::Add(RelayPacketLogEntry entry) {
  std::lock_guard lock(mutex_);
  // Dropping the oldest half at once keeps the costly shift rare: at 200000 entries the first
  // 100000 go, and the next trim comes 100000 additions later.
  if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
  entries_.push_back(std::move(entry));
}

std::vector<RelayPacketLogEntry> RelayPacketLog::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::size_t RelayPacketLog::Count(int op, bool outgoing, int relayId) const {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& e : entries_) {
    if (e.op == op && e.outgoing == outgoing && (relayId == 0 || e.relayId == relayId)) ++count;
  }
  return count;
}

void RelayPacketLog::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace tools

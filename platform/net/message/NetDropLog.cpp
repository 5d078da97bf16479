/*
 * Turns refusals into log lines, throttled by connection and reason. Report counts the call, then
 * either raises the held-back counter or writes a line that shows the counter and resets it.
 */
#include "platform/net/message/NetDropLog.h"

#include "platform/engine/core/Log.h"

namespace net {

NetDropLog::NetDropLog(Clock clock) : clock_(std::move(clock)) {}

void NetDropLog::Report(int connectionId, std::string_view reason, std::string_view detail,
                        engine::LogLevel level) {
  ++reports_;
  const double now = clock_ ? clock_() : 0.0;
  auto key = std::make_pair(connectionId, std::string(reason));
  auto it = counters_.find(key);
  // Calls at 0.0, 0.4 and 0.9 write one line and hold back two; a call at 1.0 writes again with
  // "(2 more held back)". Holding back leaves lastLine alone, so a steady stream still logs.
  // Without a clock, repeats stay held until Forget.
  if (it != counters_.end() && now - it->second.lastLine < 1.0) {
    ++it->second.heldBack;
    return;
  }
  std::string line(reason);
  if (connectionId >= 0) line += " (connection " + std::to_string(connectionId) + ")";
  if (!detail.empty()) {
    line += ": ";
    line += detail;
  }
  if (it != counters_.end() && it->second.heldBack > 0) {
    line += " (" + std::to_string(it->second.heldBack) + " more held back)";
  }
  if (it == counters_.end()) it = counters_.emplace(std::move(key), Counter{}).first;
  it->second.lastLine = now;
  it->second.heldBack = 0;
  engine::Log::Write(level, line);
}

void NetDropLog::Forget(int connectionId) {
  for (auto it = counters_.begin(); it != counters_.end();) {
    if (it->first.first == connectionId) {
      it = counters_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace net

#pragma once
// Rate-limited reports of refused peer input and refused calls: at most one line per (connection,
// reason) per second of the clock; the next line says how many were held back meanwhile. A peer can
// make the log no longer than that.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/core/LogEntry.h"

namespace net {

class NetDropLog {
 public:
  using Clock = std::function<double()>;  // seconds; only differences matter

  explicit NetDropLog(Clock clock);

  // "<reason> (connection <id>): <detail>". Connection -1 stands for this peer's own calls.
  void Report(int connectionId, std::string_view reason, std::string_view detail,
              engine::LogLevel level = engine::LogLevel::Warning);
  // Forgets a connection's counters.
  void Forget(int connectionId);
  // Reports made (written or held) since creation, for tests and statistics.
  long long Reports() const { return reports_; }

 private:
  struct Counter {
    double lastLine = 0.0;
    long long heldBack = 0;
  };
  Clock clock_;
  std::map<std::pair<int, std::string>, Counter, std::less<>> counters_;
  long long reports_ = 0;
};

}  // namespace net

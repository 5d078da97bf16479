#pragma once
// Wall time of named code paths, for benchmarks. A slot sums the time spent in its scopes (total) and
// the part not spent in scopes nested inside them (self). While timing is off, which is the default, a
// scope costs one test of a flag. Main thread only.
#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct TimerSlot {
  std::string name;
  double totalSeconds = 0.0;
  double selfSeconds = 0.0;
  long long count = 0;

  // One slot per name for the whole process, made on first use.
  static TimerSlot& Named(const std::string& name);
  static std::vector<TimerSlot*> All();
  static void ResetAll();
};

class ScopedTimer {
 public:
  static bool& Enabled() {
    static bool enabled = false;
    return enabled;
  }

  explicit ScopedTimer(TimerSlot* slot) {
    if (slot == nullptr || !Enabled()) return;
    Begin(*slot);
  }
  explicit ScopedTimer(TimerSlot& slot) : ScopedTimer(&slot) {}
  ~ScopedTimer() {
    if (slot_ != nullptr) End();
  }
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;

 private:
  void Begin(TimerSlot& slot);
  void End();

  TimerSlot* slot_ = nullptr;
  ScopedTimer* parent_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  double nested_ = 0.0;
};

}  // namespace engine

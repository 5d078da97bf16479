#pragma once
// A relay transport clock the test moves: the session advances it with each frame and may jump it.
#include <atomic>

#include "relay/VantorClock.h"

namespace testsupport {

class RelayManualClock : public relay::VantorClock {
 public:
  double Now() const override { return now_.load(); }
  void Set(double seconds) { now_ = seconds; }
  void Advance(double seconds) { now_ = now_.load() + seconds; }

 private:
  std::atomic<double> now_{0.0};
};

}  // namespace testsupport

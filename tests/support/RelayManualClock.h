#pragma once
// A relay transport clock the test moves: the session advances it with each frame and may jump it. A
// held clock ignores the frames, so a wait for another thread costs no transport time however many
// frames it takes on a busy machine.
#include <atomic>

#include "relay/VantorClock.h"

namespace testsupport {

class RelayManualClock : public relay::VantorClock {
 public:
  double Now() const override { return now_.load(); }
  void Set(double seconds) { now_ = seconds; }
  void Advance(double seconds) { now_ = now_.load() + seconds; }
  // One frame's time, unless held.
  void Tick(double seconds) {
    if (!held_) Advance(seconds);
  }
  void Hold(bool held) { held_ = held; }

 private:
  std::atomic<double> now_{0.0};
  std::atomic<bool> held_{false};
};

}  // namespace testsupport

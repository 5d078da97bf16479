#pragma once
// The default clock of the relay transport: the engine's unscaled time as the transport last stored it.
#include <atomic>

#include "relay/VantorClock.h"

namespace relay {

class EngineTimeClock : public VantorClock {
 public:
  double Now() const override { return now_.load(std::memory_order_relaxed); }
  void Store(double unscaledTime) override { now_.store(unscaledTime, std::memory_order_relaxed); }

 private:
  std::atomic<double> now_{0.0};
};

}  // namespace relay

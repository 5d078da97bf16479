#pragma once
// The relay transport's monotonic clock, readable from any thread: the join and HTTP limits, the
// proxies' last-use times and the idle pruning read it. The engine's Time is main-thread only, so the
// default clock is an atomic copy of the engine's unscaled time that the transport stores at each
// update; tests pass a manual one.
namespace relay {

class VantorClock {
 public:
  virtual ~VantorClock() = default;
  virtual double Now() const = 0;
  // Called by the transport on the main thread at each update with the engine's unscaled time.
  virtual void Store(double /*unscaledTime*/) {}
};

}  // namespace relay

/*
 * Supplies the step time for a loop that calls FrameTime before a step and AfterFrame after it, on
 * the steady clock, so a wall-clock change cannot bend a frame.
 */
#include "app/FrameClock.h"

#include <thread>

namespace app {

double FrameClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double FrameClock::FrameTime() {
  if (!realTime_) return fixedDt_;
  const double now = Now();
  // The first frame has no earlier reading, so it steps by fixedDt_.
  const double dt = last_ < 0.0 ? fixedDt_ : now - last_;
  last_ = now;
  return dt;
}

void FrameClock::AfterFrame(int targetFrameRate) {
  if (!realTime_) return;
  const double wait = pacer_.WaitAfterFrame(Now(), targetFrameRate);
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace app

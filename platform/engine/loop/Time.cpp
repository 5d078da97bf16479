/*
 * Reads and writes the clock fields of whichever engine is current, keeping no state of its own.
 */
#include "platform/engine/loop/Time.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace engine {

double Time::DeltaTime() {
  Engine& e = CurrentEngine();
  // With a fixed step of 0.02 and a frame of 0.05, callers get 0.02 inside a physics step and 0.05
  // outside it.
  return e.inPhysicsStep ? e.fixedDeltaTime : e.deltaTime;
}
double Time::UnscaledDeltaTime() {
  Engine& e = CurrentEngine();
  return e.inPhysicsStep ? e.fixedDeltaTime : e.unscaledDeltaTime;
}
double Time::FixedDeltaTime() { return CurrentEngine().fixedDeltaTime; }
void Time::SetFixedDeltaTime(double seconds) {
  // Zero, negative and NaN steps are ignored and the old step stays.
  if (seconds > 0.0) CurrentEngine().fixedDeltaTime = seconds;
}
double Time::GetTime() { return CurrentEngine().time; }
double Time::UnscaledTime() { return CurrentEngine().unscaledTime; }
double Time::RealtimeSinceStartup() { return CurrentEngine().realtimeSinceStartup; }
double Time::TimeScale() { return CurrentEngine().timeScale; }
// Negative scales are stored as 0 rather than ignored.
void Time::SetTimeScale(double scale) { CurrentEngine().timeScale = scale < 0.0 ? 0.0 : scale; }
long long Time::FrameCount() { return CurrentEngine().frameCount; }
double Time::MaximumDeltaTime() { return CurrentEngine().Config().maximumDeltaTime; }

}  // namespace engine

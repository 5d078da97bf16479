/*
 * Converts a time into a share of the current loop, eases it and passes it to the virtual writers.
 * Goto and Complete share Finish, which writes the end before raising the callbacks.
 */
#include "platform/tween/SimpleTweenState.h"

#include <algorithm>
#include <cmath>

namespace tween {

void SimpleTweenState::Goto(double time) {
  if (killed || completed) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  advanced = true;
  elapsed = time;
  if (time < delay - kTimeTolerance) return;
  if (!startRead) {
    startRead = true;
    ReadStart();
  }
  const double local = std::max(0.0, time - delay);
  if (loops >= 0 && (duration <= 0.0 || local >= duration * loops - kTimeTolerance)) {
    Finish();
    return;
  }
  if (duration <= 0.0) {
    WriteEnd();  // an endless tween of no length sits at its end
  } else {
    // With duration 2, local time 5 is loop 2 with 1 left, a share of 0.5. The small addend stops
    // rounding from placing a loop boundary in the previous loop.
    const double loopIndex = std::floor(local / duration + 1e-9);
    const double inLoop = std::max(0.0, local - loopIndex * duration);
    WriteProgress(EaseAt(static_cast<float>(inLoop / duration)));
  }
  Raise(onUpdate);
}

void SimpleTweenState::Complete() {
  if (killed || completed) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  if (!startRead) {
    startRead = true;
    ReadStart();
  }
  if (loops >= 0) elapsed = FullLength();
  Finish();
}

void SimpleTweenState::ResetRun(bool writeStart) {
  // startRead stays set, so the next run reuses the stored start.
  if (writeStart && startRead && !TargetGone()) WriteStart();
  completed = false;
  elapsed = 0.0;
}

void SimpleTweenState::Finish() {
  WriteEnd();
  completed = true;
  playing = false;
  if (!Raise(onUpdate)) return;
  if (!Raise(onComplete)) return;
  if (!keepOnComplete && parent == nullptr) Kill();
}

}  // namespace tween

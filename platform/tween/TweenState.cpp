/*
 * Holds the control rules that tween kinds share, while derived states supply Goto, Complete and
 * ResetRun. Killed is final here, and a tween with a parent ignores Play, Restart and Rewind,
 * since its sequence drives it.
 */
#include "platform/tween/TweenState.h"

#include <limits>

#include "platform/tween/Easing.h"

namespace tween {

void TweenState::Kill() {
  if (killed) return;
  // Set before the callback, so a Kill from inside onKill returns at once.
  killed = true;
  playing = false;
  OnKilled();
  if (onKill) {
    const TweenCallback callback = onKill;
    (*callback)();
  }
}

void TweenState::Play() {
  if (killed || parent != nullptr) return;
  if (completed) {
    Restart(true);
    return;
  }
  playing = true;
}

void TweenState::Restart(bool includeDelay) {
  if (killed || parent != nullptr) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  ResetRun(true);
  // With a delay of 2, skipping it starts the clock at 2, where the first loop begins.
  elapsed = includeDelay ? 0.0 : delay;
  playing = true;
}

void TweenState::Rewind() {
  if (killed || parent != nullptr) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  ResetRun(true);
  elapsed = 0.0;
  playing = false;
}

bool TweenState::TargetGone() const {
  if (!hasTarget) return false;
  const engine::Object* object = target.Get();
  return object == nullptr || object->IsDestroyQueued();
}

float TweenState::EaseAt(float x) const {
  if (customEase) return customEase(x);
  return Easing::Evaluate(ease, x);
}

double TweenState::FullLength() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once: delay 1, duration 2 and 3 loops give 7.
  return delay + duration * loops;
}

bool TweenState::Raise(const TweenCallback& callback) {
  if (killed) return false;
  if (callback) {
    const TweenCallback keep = callback;
    (*keep)();
  }
  return !killed;
}

}  // namespace tween

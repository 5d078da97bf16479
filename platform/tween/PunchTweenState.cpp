/*
 * Computes the decaying swing of a punch, with one shared wave for the three axes; the base class
 * supplies the progress and the write methods add the offset to the start.
 */
#include "platform/tween/PunchTweenState.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tween {
namespace {

float Swing(float punch, double decay, double wave, float elasticity) {
  double offset = punch * decay * wave;
  // Opposite signs give a negative product, so a negative punch works too; elasticity 0 removes
  // the backswing.
  if (offset * punch < 0.0) offset *= elasticity;
  return static_cast<float>(offset);
}

}  // namespace

PunchTweenState::PunchTweenState(std::function<engine::Vec3()> getter, std::function<void(engine::Vec3)> setter,
                                 engine::Vec3 punch, int vibrato, float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(vibrato),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
  ease = Ease::Linear;
}

engine::Vec3 PunchTweenState::Offset(float progress) const {
  const double p = progress;
  const double decay = 1.0 - p;
  // Vibrato counts half swings: at 10 the sign flips after each tenth.
  const double wave = std::sin(std::numbers::pi * vibrato_ * p);
  return {Swing(punch_.x, decay, wave, elasticity_), Swing(punch_.y, decay, wave, elasticity_),
          Swing(punch_.z, decay, wave, elasticity_)};
}

}  // namespace tween

#pragma once
// Eased interpolation by style, the shared function object of every style, and simple value tweens as
// engine routines on scaled time.
#include <functional>

#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/Task.h"
#include "utility/ease/EaseStyle.h"

namespace utility {

// (t elapsed, b begin, c change, d duration) -> value.
using EaseDelegate = std::function<float(float t, float b, float c, float d)>;

class EaseUtility {
 public:
  using EaseFunction = float (*)(float t, float b, float c, float d);

  // The style's function (Linear gives LinearEaseNone); none outside 0 to 36.
  static EaseDelegate Get(EaseStyle style);
  static EaseFunction Function(EaseStyle style);

  // The style at progress t in [0, 1]: Get(style)(t, from, to - from, 1). A style outside the table
  // logs an error naming it and eases linearly.
  static float EasedLerp(float from, float to, float t, EaseStyle easeStyle);
  static engine::Vec2 EasedLerp(engine::Vec2 from, engine::Vec2 to, float t, EaseStyle easeStyle);
  static engine::Vec3 EasedLerp(engine::Vec3 from, engine::Vec3 to, float t, EaseStyle easeStyle);
  // The curve's value at t, whatever from and to are.
  static float EasedLerp(float from, float to, float t, const engine::AnimationCurve& curve);
  static engine::Vec2 EasedLerp(engine::Vec2 from, engine::Vec2 to, float t, const engine::AnimationCurve& curve);
  static engine::Vec3 EasedLerp(engine::Vec3 from, engine::Vec3 to, float t, const engine::AnimationCurve& curve);

  // An engine routine (the caller starts it): reports the eased value at once and after every frame,
  // counting the engine's scaled frame time, then `end` exactly, then completes. Either callback may be
  // empty.
  static engine::Routine To(float start, float end, float dur, EaseStyle ease, std::function<void(float)> OnUpdate,
                            std::function<void()> OnComplete);
  static engine::Routine To(engine::Vec3 start, engine::Vec3 end, float dur, EaseStyle ease,
                            std::function<void(engine::Vec3)> OnUpdate, std::function<void()> OnComplete);

  // ((1-x)^3 p0 + 3x(1-x)^2 p1 + 3x^2(1-x) p2 + x^3 p3) c + b with x = t / d.
  static EaseDelegate CubicBezier(float p0, float p1, float p2, float p3);
  // curve(t); the other arguments are ignored.
  static EaseDelegate FromAnimationCurve(const engine::AnimationCurve& curve);
  // Reads (t, start, end, duration): start + (end - start) curve(t / duration); end when duration <= 0.
  static EaseDelegate FromScalingAnimationCurve(const engine::AnimationCurve& curve);
  static EaseDelegate FromVerticalScalingAnimationCurve(const engine::AnimationCurve& curve);

 private:
  static EaseFunction Resolve(EaseStyle style);
};

}  // namespace utility

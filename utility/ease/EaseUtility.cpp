/*
 * Maps a style to an easing function and applies it to floats, vectors and timed routines.
 * Function reads the table; Get passes an unknown style on as an empty delegate, while Resolve
 * logs it and falls back to linear, so the style-based lerps and To always have a function to
 * call. These pass t as a fraction with a duration of 1. The curve and Bezier helpers do not use
 * the table.
 */
#include "utility/ease/EaseUtility.h"

#include <array>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/Wait.h"
#include "utility/ease/EaseImplement.h"

namespace utility {
namespace {

using E = EaseImplement;

// Indexed by the style's number.
constexpr std::array<EaseUtility::EaseFunction, kEaseStyleCount> kTable = {
    &E::LinearEaseNone, &E::LinearEaseIn,    &E::LinearEaseOut,   &E::LinearEaseInOut,  &E::QuadEaseIn,
    &E::QuadEaseInOut,  &E::QuadEaseOut,     &E::BounceEaseIn,    &E::BounceEaseOut,    &E::BounceEaseInOut,
    &E::CircleEaseIn,   &E::CircleEaseOut,   &E::CircleEaseInOut, &E::CubicEaseIn,      &E::CubicEaseOut,
    &E::CubicEaseInOut, &E::ElasticEaseIn,   &E::ElasticEaseOut,  &E::ElasticEaseInOut, &E::ExpoEaseIn,
    &E::ExpoEaseOut,    &E::ExpoEaseInOut,   &E::BackEaseIn,      &E::BackEaseOut,      &E::BackEaseInOut,
    &E::QuartEaseIn,    &E::QuartEaseOut,    &E::QuartEaseInOut,  &E::QuintEaseIn,      &E::QuintEaseOut,
    &E::QuintEaseInOut, &E::SineEaseIn,      &E::SineEaseOut,     &E::SineEaseInOut,    &E::StrongEaseIn,
    &E::StrongEaseOut,  &E::StrongEaseInOut,
};

}  // namespace

EaseUtility::EaseFunction EaseUtility::Function(EaseStyle style) {
  const int index = static_cast<int>(style);
  // The enum has a fixed underlying type, so a stored number outside the list can arrive here and
  // must not index the table.
  if (index < 0 || index >= kEaseStyleCount) return nullptr;
  return kTable[static_cast<std::size_t>(index)];
}

EaseDelegate EaseUtility::Get(EaseStyle style) {
  EaseFunction f = Function(style);
  return f != nullptr ? EaseDelegate(f) : EaseDelegate();
}

EaseUtility::EaseFunction EaseUtility::Resolve(EaseStyle style) {
  if (EaseFunction f = Function(style)) return f;
  engine::Log::Error("[EaseUtility] EaseStyle " + std::to_string(static_cast<int>(style)) +
                     " is not defined; easing linearly");
  return &EaseImplement::LinearEaseNone;
}

float EaseUtility::EasedLerp(float from, float to, float t, EaseStyle easeStyle) {
  // The functions take a change, not an end value: from 10 to 20 at t = 0.5 with QuadEaseIn gives
  // 10 + 10 * 0.25 = 12.5.
  return Resolve(easeStyle)(t, from, to - from, 1.0f);
}

engine::Vec2 EaseUtility::EasedLerp(engine::Vec2 from, engine::Vec2 to, float t, EaseStyle easeStyle) {
  // Resolved once, so an undefined style is logged once per call and not once per component.
  EaseFunction f = Resolve(easeStyle);
  return {f(t, from.x, to.x - from.x, 1.0f), f(t, from.y, to.y - from.y, 1.0f)};
}

engine::Vec3 EaseUtility::EasedLerp(engine::Vec3 from, engine::Vec3 to, float t, EaseStyle easeStyle) {
  EaseFunction f = Resolve(easeStyle);
  return {f(t, from.x, to.x - from.x, 1.0f), f(t, from.y, to.y - from.y, 1.0f), f(t, from.z, to.z - from.z, 1.0f)};
}

float EaseUtility::EasedLerp(float /*from*/, float /*to*/, float t, const engine::AnimationCurve& curve) {
  // The curve's value is the result itself; from and to take no part.
  return curve.Evaluate(t);
}

engine::Vec2 EaseUtility::EasedLerp(engine::Vec2 /*from*/, engine::Vec2 /*to*/, float t,
                                    const engine::AnimationCurve& curve) {
  const float v = curve.Evaluate(t);
  return {v, v};
}

engine::Vec3 EaseUtility::EasedLerp(engine::Vec3 /*from*/, engine::Vec3 /*to*/, float t,
                                    const engine::AnimationCurve& curve) {
  const float v = curve.Evaluate(t);
  return {v, v, v};
}

engine::Routine EaseUtility::To(float start, float end, float dur, EaseStyle ease, std::function<void(float)> OnUpdate,
                                std::function<void()> OnComplete) {
  EaseFunction f = Resolve(ease);
  float elapsed = 0.0f;
  // A dur of 0 or less skips the loop, so there is no division by zero and the end value is
  // delivered without waiting a frame.
  while (elapsed < dur) {
    if (OnUpdate) OnUpdate(f(elapsed / dur, start, end - start, 1.0f));
    co_await engine::NextFrame{};
    // Added after the wait, so the first update is at elapsed 0 and later ones use the new frame's
    // delta.
    elapsed += static_cast<float>(engine::Time::DeltaTime());
  }
  // The loop never passes a fraction of 1, so the exact end is sent here, before OnComplete. With
  // dur 1 and frames of 0.4, the updates come at 0, 0.4, 0.8 and then end.
  if (OnUpdate) OnUpdate(end);
  if (OnComplete) OnComplete();
}

engine::Routine EaseUtility::To(engine::Vec3 start, engine::Vec3 end, float dur, EaseStyle ease,
                                std::function<void(engine::Vec3)> OnUpdate, std::function<void()> OnComplete) {
  // Same pacing as the float version, with one function shared by the three axes.
  EaseFunction f = Resolve(ease);
  float elapsed = 0.0f;
  while (elapsed < dur) {
    const float t = elapsed / dur;
    if (OnUpdate) {
      OnUpdate({f(t, start.x, end.x - start.x, 1.0f), f(t, start.y, end.y - start.y, 1.0f),
                f(t, start.z, end.z - start.z, 1.0f)});
    }
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::Time::DeltaTime());
  }
  if (OnUpdate) OnUpdate(end);
  if (OnComplete) OnComplete();
}

EaseDelegate EaseUtility::CubicBezier(float p0, float p1, float p2, float p3) {
  return [p0, p1, p2, p3](float t, float b, float c, float d) {
    const float x = t / d;
    const float y = 1.0f - x;
    // x is the curve parameter itself, and the four values are heights. At x = 0.5 the weights are
    // 0.125, 0.375, 0.375 and 0.125, so 0, 0, 1, 1 gives 0.5. The curve runs from b to b + c only
    // when p0 is 0 and p3 is 1.
    return (y * y * y * p0 + 3.0f * x * y * y * p1 + 3.0f * x * x * y * p2 + x * x * x * p3) * c + b;
  };
}

EaseDelegate EaseUtility::FromAnimationCurve(const engine::AnimationCurve& curve) {
  // The delegate holds its own copy of the curve. t goes in as it is, not divided by the duration.
  return [curve](float t, float, float, float) { return curve.Evaluate(t); };
}

EaseDelegate EaseUtility::FromScalingAnimationCurve(const engine::AnimationCurve& curve) {
  // The third argument is read as the end value, where EaseImplement takes the change: 10, 20 and
  // a curve value of 0.5 give 15.
  return [curve](float t, float start, float end, float duration) {
    if (duration <= 0.0f) return end;
    return start + (end - start) * curve.Evaluate(t / duration);
  };
}

EaseDelegate EaseUtility::FromVerticalScalingAnimationCurve(const engine::AnimationCurve& curve) {
  return FromScalingAnimationCurve(curve);
}

}  // namespace utility

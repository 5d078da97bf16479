/*
 * Computes easing curves as a progress factor scaled by c and added to b, without any state.
 * Nothing clamps t, so values outside 0 to d extrapolate, and d must not be zero. Where an InOut
 * form uses u, it runs from 0 to 2 over the duration and the formula changes at 1. Strong reuses
 * Quint, the plain Back and Elastic forms call their Full versions, and the other Bounce forms are
 * built from BounceEaseOut.
 */
#include "utility/ease/EaseImplement.h"

#include <cmath>

namespace utility {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr double kPi = 3.141592653589793;
constexpr float kBack = 1.70158f;

float Pow2(float exponent) { return static_cast<float>(std::pow(2.0, static_cast<double>(exponent))); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Asin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }

// Amplitude and phase of the elastic styles.
void ElasticShape(float c, float& a, float p, float& s) {
  // Sets s so that a * sin(s * 2 pi / p) equals c, which makes the elastic curves meet their end
  // points. An amplitude below the size of the change cannot do that, so it becomes c with a
  // quarter period as phase. With c = 1, a = 2 and p = 0.3, the other branch gives s = 0.025. The
  // zero test also covers c = 0, where c / a would be 0 / 0.
  if (a == 0.0f || a < std::fabs(c)) {
    a = c;
    s = p / 4.0f;
  } else {
    s = p / kTwoPi * Asin(c / a);
  }
}

}  // namespace

float EaseImplement::LinearEaseNone(float t, float b, float c, float d) { return c * t / d + b; }
float EaseImplement::LinearEaseIn(float t, float b, float c, float d) { return c * t / d + b; }
float EaseImplement::LinearEaseOut(float t, float b, float c, float d) { return c * t / d + b; }
float EaseImplement::LinearEaseInOut(float t, float b, float c, float d) { return c * t / d + b; }

float EaseImplement::QuadEaseIn(float t, float b, float c, float d) {
  const float x = t / d;
  return c * x * x + b;
}
float EaseImplement::QuadEaseOut(float t, float b, float c, float d) {
  const float x = t / d;
  // Equals 1 - (1 - x)^2 as a factor: x = 0.5 gives 0.75.
  return -c * x * (x - 2.0f) + b;
}
float EaseImplement::QuadEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u + b;
  // Both halves give c / 2 at u = 1, so the curve has no jump there; u = 1.5 gives 0.875 c.
  return -c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f) + b;
}

float EaseImplement::CubicEaseIn(float t, float b, float c, float d) {
  const float x = t / d;
  return c * x * x * x + b;
}
float EaseImplement::CubicEaseOut(float t, float b, float c, float d) {
  // y runs from -1 to 0. The odd power keeps its sign, so adding 1 gives a factor from 0 to 1:
  // halfway, -0.125 + 1 = 0.875.
  const float y = t / d - 1.0f;
  return c * (y * y * y + 1.0f) + b;
}
float EaseImplement::CubicEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u * u + b;
  const float v = u - 2.0f;
  return c / 2.0f * (v * v * v + 2.0f) + b;
}

float EaseImplement::QuartEaseIn(float t, float b, float c, float d) {
  const float x = t / d;
  return c * x * x * x * x + b;
}
float EaseImplement::QuartEaseOut(float t, float b, float c, float d) {
  const float y = t / d - 1.0f;
  // The even power loses the sign of y, hence the subtraction and the negated c: halfway, 0.0625 -
  // 1 becomes a factor of 0.9375.
  return -c * (y * y * y * y - 1.0f) + b;
}
float EaseImplement::QuartEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u * u * u + b;
  const float v = u - 2.0f;
  return -c / 2.0f * (v * v * v * v - 2.0f) + b;
}

float EaseImplement::QuintEaseIn(float t, float b, float c, float d) {
  const float x = t / d;
  return c * x * x * x * x * x + b;
}
float EaseImplement::QuintEaseOut(float t, float b, float c, float d) {
  const float y = t / d - 1.0f;
  return c * (y * y * y * y * y + 1.0f) + b;
}
float EaseImplement::QuintEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u * u * u * u + b;
  const float v = u - 2.0f;
  return c / 2.0f * (v * v * v * v * v + 2.0f) + b;
}

float EaseImplement::StrongEaseIn(float t, float b, float c, float d) { return QuintEaseIn(t, b, c, d); }
float EaseImplement::StrongEaseOut(float t, float b, float c, float d) { return QuintEaseOut(t, b, c, d); }
float EaseImplement::StrongEaseInOut(float t, float b, float c, float d) { return QuintEaseInOut(t, b, c, d); }

// The cosine falls from 1 to 0 over a quarter turn, so the added c turns it into a rise from 0 to
// c.
float EaseImplement::SineEaseIn(float t, float b, float c, float d) { return -c * Cos(t / d * kHalfPi) + c + b; }
float EaseImplement::SineEaseOut(float t, float b, float c, float d) { return c * Sin(t / d * kHalfPi) + b; }
float EaseImplement::SineEaseInOut(float t, float b, float c, float d) {
  // kPi is a double, so the whole angle is computed in double before the result is narrowed.
  const auto cosine = static_cast<float>(std::cos(kPi * t / d));
  return -c / 2.0f * (cosine - 1.0f) + b;
}

float EaseImplement::CircleEaseIn(float t, float b, float c, float d) {
  const float x = t / d;
  // A quarter circle: x = 0.6 gives a factor of 1 - 0.8 = 0.2. Beyond x = 1 the root's argument is
  // negative and the result is NaN.
  return -c * (std::sqrt(1.0f - x * x) - 1.0f) + b;
}
float EaseImplement::CircleEaseOut(float t, float b, float c, float d) {
  const float y = t / d - 1.0f;
  return c * std::sqrt(1.0f - y * y) + b;
}
float EaseImplement::CircleEaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + b;
  const float v = u - 2.0f;
  return c / 2.0f * (std::sqrt(1.0f - v * v) + 1.0f) + b;
}

float EaseImplement::ExpoEaseIn(float t, float b, float c, float d) {
  // The formula would give 2^-10 - 0.001, slightly below zero, instead of an exact start.
  if (t == 0.0f) return b;
  return c * Pow2(10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}
float EaseImplement::ExpoEaseOut(float t, float b, float c, float d) {
  // The formula only reaches 1 - 2^-10, about 0.999, so the exact end is returned here.
  if (t == d) return b + c;
  return c * (-Pow2(-10.0f * t / d) + 1.0f) + b;
}
float EaseImplement::ExpoEaseInOut(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  if (t == d) return b + c;
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * Pow2(10.0f * (u - 1.0f)) + b;
  return c / 2.0f * (-Pow2(-10.0f * (u - 1.0f)) + 2.0f) + b;
}

float EaseImplement::BackEaseIn(float t, float b, float c, float d) { return BackEaseInFull(t, b, c, d, kBack); }
float EaseImplement::BackEaseOut(float t, float b, float c, float d) { return BackEaseOutFull(t, b, c, d, kBack); }
float EaseImplement::BackEaseInOut(float t, float b, float c, float d) { return BackEaseInOutFull(t, b, c, d, kBack); }

float EaseImplement::BackEaseInFull(float t, float b, float c, float d, float s) {
  const float x = t / d;
  // The factor is negative while x < s / (s + 1), so the curve first dips below b for a positive
  // c: with s = 1.70158, x = 0.5 gives about -0.088.
  return c * x * x * ((s + 1.0f) * x - s) + b;
}
float EaseImplement::BackEaseOutFull(float t, float b, float c, float d, float s) {
  const float y = t / d - 1.0f;
  // The mirror of the In form: it passes the target and comes back, with a factor of about 1.088
  // halfway for s = 1.70158.
  return c * (y * y * ((s + 1.0f) * y + s) + 1.0f) + b;
}
float EaseImplement::BackEaseInOutFull(float t, float b, float c, float d, float s) {
  // Each half is scaled by c / 2, so the larger factor keeps the overshoot near a tenth of c, as
  // in the plain forms: 1.70158 becomes about 2.595.
  const float k = s * 1.525f;
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * (u * u * ((k + 1.0f) * u - k)) + b;
  const float v = u - 2.0f;
  return c / 2.0f * (v * v * ((k + 1.0f) * v + k) + 2.0f) + b;
}

float EaseImplement::ElasticEaseIn(float t, float b, float c, float d) {
  return ElasticEaseInFull(t, b, c, d, 0.0f, 0.0f);
}
float EaseImplement::ElasticEaseOut(float t, float b, float c, float d) {
  return ElasticEaseOutFull(t, b, c, d, 0.0f, 0.0f);
}
float EaseImplement::ElasticEaseInOut(float t, float b, float c, float d) {
  return ElasticEaseInOutFull(t, b, c, d, 0.0f, 0.0f);
}

float EaseImplement::ElasticEaseInFull(float t, float b, float c, float d, float a, float p) {
  // Both ends are returned directly, because the damped sine is small but not zero at the far end:
  // the default shape would start about 0.0005 c off.
  if (t == 0.0f) return b;
  const float x = t / d;
  if (x == 1.0f) return b + c;
  // p is in the units of t, not a fraction of d. The default fits about 3.3 swings into the
  // duration.
  if (p == 0.0f) p = d * 0.3f;
  float s = 0.0f;
  ElasticShape(c, a, p, s);
  const float y = x - 1.0f;
  return -(a * Pow2(10.0f * y) * Sin((y * d - s) * kTwoPi / p)) + b;
}
float EaseImplement::ElasticEaseOutFull(float t, float b, float c, float d, float a, float p) {
  if (t == 0.0f) return b;
  const float x = t / d;
  if (x == 1.0f) return b + c;
  if (p == 0.0f) p = d * 0.3f;
  float s = 0.0f;
  ElasticShape(c, a, p, s);
  return a * Pow2(-10.0f * x) * Sin((x * d - s) * kTwoPi / p) + c + b;
}
float EaseImplement::ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p) {
  if (t == 0.0f) return b;
  const float u = t / (d / 2.0f);
  if (u == 2.0f) return b + c;
  // y * d covers a full d in each half, so this default gives about 2.2 swings per half.
  if (p == 0.0f) p = d * (0.3f * 1.5f);
  float s = 0.0f;
  ElasticShape(c, a, p, s);
  const float y = u - 1.0f;
  // At y = 0 both formulas give b + c / 2, since the sine term is then -c.
  if (u < 1.0f) return -0.5f * (a * Pow2(10.0f * y) * Sin((y * d - s) * kTwoPi / p)) + b;
  return a * Pow2(-10.0f * y) * Sin((y * d - s) * kTwoPi / p) * 0.5f + c + b;
}

float EaseImplement::BounceEaseOut(float t, float b, float c, float d) {
  // Four parabolas of equal steepness, joined where k is 1, at x = 1, 2 and 2.5 over 2.75. The
  // later ones dip to 0.75, 0.9375 and 0.984375, so each bounce is smaller. x = 0.5 falls in the
  // second: 7.5625 * 0.045^2 + 0.75 is about 0.766.
  const float x = t / d;
  float k;
  if (x < 1.0f / 2.75f) {
    k = 7.5625f * x * x;
  } else if (x < 2.0f / 2.75f) {
    const float y = x - 1.5f / 2.75f;
    k = 7.5625f * y * y + 0.75f;
  } else if (x < 2.5f / 2.75f) {
    const float y = x - 2.25f / 2.75f;
    k = 7.5625f * y * y + 0.9375f;
  } else {
    const float y = x - 2.625f / 2.75f;
    k = 7.5625f * y * y + 0.984375f;
  }
  return c * k + b;
}
float EaseImplement::BounceEaseIn(float t, float b, float c, float d) {
  // Plays the Out curve backwards. It is called with a begin of 0 so that b is added just once.
  return c - BounceEaseOut(d - t, 0.0f, c, d) + b;
}
float EaseImplement::BounceEaseInOut(float t, float b, float c, float d) {
  // Each half runs a full bounce at double speed and half height: t = d / 4 asks for the Out curve
  // at d / 2, giving (1 - 0.766) / 2, about 0.117 c.
  if (t < d / 2.0f) return (c - BounceEaseOut(d - t * 2.0f, 0.0f, c, d)) * 0.5f + b;
  return BounceEaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

}  // namespace utility

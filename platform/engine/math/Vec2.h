/*
 * Does 2D float arithmetic on small values passed by copy: the static and const functions return a
 * result and leave their inputs alone, while Normalize and the compound assignments change the
 * object in place. Lengths, distances and angles all build on SqrMagnitude or Dot, and the
 * functions that need a square root or arc cosine are not constexpr. Equality has a tolerance, so
 * it is not transitive and does not suit hashing; compare the fields where exactness matters.
 */
#pragma once
// Two-component float vector (UI positions, sizes, stick input).
#include <cmath>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 One() { return {1.0f, 1.0f}; }
  static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // A vector of magnitude 1e-5 or less normalizes to zero.
  Vec2 Normalized() const {
    // The threshold keeps the division away from zero. (3, 4) has magnitude 5 and becomes (0.6,
    // 0.8).
    const float magnitude = Magnitude();
    return magnitude > 1e-5f ? Vec2(x / magnitude, y / magnitude) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return Vec2(a.x - b.x, a.y - b.y).Magnitude(); }
  // t is not limited, so it can extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Goes straight towards target without overshooting; a negative maxDistanceDelta moves away from
  // it. From (0, 0) to (3, 4) with a step of 1, the distance is 5 and the scale 0.2, giving (0.6,
  // 0.8).
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    const Vec2 delta(target.x - current.x, target.y - current.y);
    const float sqrDistance = delta.SqrMagnitude();
    // A zero distance must leave here, as the scale below divides by it. The sign test is needed
    // because squaring would make a step of -5 look like 5 and snap to the target. Returning
    // target itself lets repeated calls arrive exactly.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    const float scale = maxDistanceDelta / std::sqrt(sqrDistance);
    return {current.x + delta.x * scale, current.y + delta.y * scale};
  }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  // Unsigned angle in degrees, [0, 180]; 0 if either vector is (near) zero.
  static float Angle(Vec2 from, Vec2 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1 or -1, where acos gives NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
  }
  // Counter-clockwise positive, in [-180, 180].
  static float SignedAngle(Vec2 from, Vec2 to) {
    // This is the z of the 3D cross product: (1, 0) to (0, 1) gives 1, so +90 degrees; swapped, it
    // gives -1 and -90.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
  }
  static Vec2 ClampMagnitude(Vec2 v, float maxLength) {
    const float sqrMagnitude = v.SqrMagnitude();
    // Comparing squares spares short vectors the root, and a zero vector returns here before the
    // division. (3, 4) limited to 2 is scaled by 0.4 to (1.2, 1.6).
    if (sqrMagnitude <= maxLength * maxLength) return v;
    const float scale = maxLength / std::sqrt(sqrMagnitude);
    return {v.x * scale, v.y * scale};
  }
  // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
  static constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
  // normal must have unit length, since nothing here divides by it. (1, -1) against (0, 1) has dot
  // -1 and factor 2, giving (1, 1).
  static constexpr Vec2 Reflect(Vec2 direction, Vec2 normal) {
    const float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
  }

  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vec2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  // "(x.xx, y.yy)", two decimals, independent of the C locale.
  std::string ToString() const;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }
// Component-wise, as the engine's 2D vector allows.
constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
// Approximate, as in the engine: equal when the distance is below 1e-5 (squared distance < 1e-10).
constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

std::ostream& operator<<(std::ostream& out, Vec2 v);

}  // namespace engine

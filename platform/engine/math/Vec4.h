/*
 * Does four-component float arithmetic in which w is treated like the other components: it counts
 * in lengths, dot products, interpolation and comparison. Vec2 and Vec3 convert in implicitly with
 * the missing components at zero, so their length is unchanged, and convert out only by an
 * explicit cast. Functions return new values, apart from Normalize and the compound assignments,
 * which change the object. Equality is approximate, as for the smaller float vectors.
 */
#pragma once
// Four-component float vector: homogeneous points, matrix columns, shader values.
#include <cmath>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace engine {

struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  // wValue defaults to 0, so a homogeneous point, which needs w = 1, must pass it explicitly.
  constexpr Vec4(float xValue, float yValue, float zValue, float wValue = 0.0f)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  // Widening fills zeros and is implicit; narrowing drops components and must be asked for.
  constexpr Vec4(Vec3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT(google-explicit-constructor)
  constexpr Vec4(Vec2 v) : x(v.x), y(v.y) {}          // NOLINT(google-explicit-constructor)
  // Drops w without dividing by it. A homogeneous point such as (2, 4, 6, 2) becomes (2, 4, 6), so
  // a caller who wants (1, 2, 3) divides by w first.
  constexpr explicit operator Vec3() const { return {x, y, z}; }
  constexpr explicit operator Vec2() const { return {x, y}; }

  static constexpr Vec4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // w is included, so (0, 0, 0, 1) has length 1 although its first three components are zero.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // A vector of magnitude 1e-5 or less normalizes to zero.
  Vec4 Normalized() const {
    const float magnitude = Magnitude();
    // All four components are divided by the four-component length, so w changes too: (0, 0, 3, 4)
    // becomes (0, 0, 0.6, 0.8).
    return magnitude > 1e-5f ? Vec4(x / magnitude, y / magnitude, z / magnitude, w / magnitude) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vec4 a, Vec4 b) {
    return Vec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
  }
  // w is blended along with the rest, and t may lie outside 0 to 1 to extrapolate. Lerp is the
  // clamped form.
  static constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vec4 MoveTowards(Vec4 current, Vec4 target, float maxDistanceDelta) {
    const Vec4 delta(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    const float sqrDistance = delta.SqrMagnitude();
    // Within reach, target is returned as it is, free of rounding, and a zero distance never gets
    // to the division. A negative step fails the sign test and so moves away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    // The fraction of the distance to cover: for a distance of 10 and a step of 2 it is 0.2,
    // applied to all four components.
    const float scale = maxDistanceDelta / std::sqrt(sqrDistance);
    return {current.x + delta.x * scale, current.y + delta.y * scale, current.z + delta.z * scale,
            current.w + delta.w * scale};
  }
  static constexpr Vec4 Scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  // Picks each component separately, so the result can mix both inputs: (1, 5, 0, 0) and (2, 3, 0,
  // 0) give (1, 3, 0, 0).
  static constexpr Vec4 Min(Vec4 a, Vec4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vec4 Max(Vec4 a, Vec4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }

  constexpr Vec4& operator+=(Vec4 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vec4& operator-=(Vec4 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  // s is taken by value, so v *= v.x keeps using the old x after x has been overwritten.
  constexpr Vec4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  // There is no check for zero: non-zero components become infinite and zero ones NaN.
  constexpr Vec4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  // "(x.xx, y.yy, z.zz, w.ww)", two decimals, independent of the C locale.
  std::string ToString() const;
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator-(Vec4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
// Scales w as well, so a homogeneous point with w = 1 ends up with w = s.
constexpr Vec4 operator*(Vec4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vec4 operator*(float s, Vec4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vec4 operator/(Vec4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Approximate, as in the engine: equal when the distance is below 1e-5 (squared distance < 1e-10).
constexpr bool operator==(Vec4 a, Vec4 b) { return (a - b).SqrMagnitude() < 1e-10f; }

std::ostream& operator<<(std::ostream& out, Vec4 v);

}  // namespace engine

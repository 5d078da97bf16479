/*
 * Does 3D float arithmetic on values passed by copy, with the same shape as Vec2 plus the
 * operations that need a third axis: cross product, projection and a signed angle about an axis.
 * Most functions return a new value; Normalize and the compound assignments work in place.
 * SqrMagnitude and Dot carry the length, angle and projection code, and ProjectOnPlane is built on
 * Project. Vec2 converts in implicitly with z = 0, and equality is approximate, so it does not
 * suit hashing.
 */
#pragma once
// Three-component float vector: positions, directions, Euler angles, scales (left-handed, y up, z forward).
#include <cmath>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vec2.h"

namespace engine {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  // Leaving out zValue puts the vector on the plane z = 0.
  constexpr Vec3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
  // Widening from 2D is lossless, so implicit; narrowing drops z, so it must be asked for.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}  // NOLINT(google-explicit-constructor)
  constexpr explicit operator Vec2() const { return {x, y}; }

  static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // A vector of magnitude 1e-5 or less normalizes to zero.
  Vec3 Normalized() const {
    const float magnitude = Magnitude();
    // (0, 3, 4) has magnitude 5 and becomes (0, 0.6, 0.8); the threshold avoids dividing by zero
    // or by a tiny length.
    return magnitude > 1e-5f ? Vec3(x / magnitude, y / magnitude, z / magnitude) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Same formula as the right-handed one; in this left-handed world Cross(Right, Up) == Forward.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    // The result is perpendicular to both inputs and zero when they are parallel. Swapping a and b
    // negates it, so argument order matters: Cross(Up, Right) is Back.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
  // Nothing limits t here: 0 gives a, and values below 0 or above 1 continue along the line past
  // the ends. Lerp clamps t first.
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 delta(target.x - current.x, target.y - current.y, target.z - current.z);
    const float sqrDistance = delta.SqrMagnitude();
    // Lands exactly on target when it is within reach, and keeps a zero distance out of the
    // division below. A negative step skips the squared comparison, which would lose its sign, and
    // moves away from target instead.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    const float scale = maxDistanceDelta / std::sqrt(sqrDistance);
    return {current.x + delta.x * scale, current.y + delta.y * scale, current.z + delta.z * scale};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 Min(Vec3 a, Vec3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vec3 Max(Vec3 a, Vec3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Unsigned angle in degrees, [0, 180]; 0 if either vector is (near) zero.
  static float Angle(Vec3 from, Vec3 to) {
    // One root of the product replaces two separate roots. For (1, 0, 0) and (0, 2, 0) it is
    // sqrt(1 * 4) = 2; the dot product is 0, so the angle is 90 degrees.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Keeps rounding errors for parallel vectors from leaving the domain of acos, which would give
    // NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
  }
  // Angle(from, to), negative when Cross(from, to) points away from axis.
  static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // Only the sign of the dot product is used, so axis need not have unit length. From Forward to
    // Right about Up, the cross product is Up and the result +90; swapping from and to gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    const float sqrMagnitude = v.SqrMagnitude();
    // A zero vector returns here, so the division below never sees a zero length from it.
    if (sqrMagnitude <= maxLength * maxLength) return v;
    const float scale = maxLength / std::sqrt(sqrMagnitude);
    return {v.x * scale, v.y * scale, v.z * scale};
  }
  static constexpr Vec3 Project(Vec3 v, Vec3 onNormal) {
    // Dividing by the squared length lets onNormal have any length that is not near zero. (2, 3,
    // 0) onto (0, 2, 0) has dot 6 and scale 6 / 4 = 1.5, giving (0, 3, 0).
    const float sqrMagnitude = Dot(onNormal, onNormal);
    if (sqrMagnitude < 1e-15f) return Zero();
    const float scale = Dot(v, onNormal) / sqrMagnitude;
    return {onNormal.x * scale, onNormal.y * scale, onNormal.z * scale};
  }
  static constexpr Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    // Removing the part along the normal leaves the part in the plane: (2, 3, 0) with normal (0,
    // 2, 0) gives (2, 0, 0). For a near-zero normal, Project returns zero and v comes back
    // unchanged.
    const Vec3 along = Project(v, planeNormal);
    return {v.x - along.x, v.y - along.y, v.z - along.z};
  }
  // Unlike Project, this does not divide by the squared length, so normal must be a unit vector.
  // (1, -1, 0) against Up gives (1, 1, 0).
  static constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) {
    const float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y,
            factor * normal.z + direction.z};
  }

  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  // s is a copy, so v /= v.x still divides y and z by the old x. A zero s is not checked and gives
  // infinities or NaN.
  constexpr Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  // "(x.xx, y.yy, z.zz)", two decimals, independent of the C locale.
  std::string ToString() const;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator*(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator*(float s, Vec3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator/(Vec3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Approximate, as in the engine: equal when the distance is below 1e-5 (squared distance < 1e-10).
constexpr bool operator==(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

std::ostream& operator<<(std::ostream& out, Vec3 v);

}  // namespace engine

#pragma once
// Unit quaternion (x, y, z, w) for rotations. Euler angles are degrees and apply z, then x, then y.
#include <iosfwd>
#include <string>

#include "platform/engine/math/Vec3.h"

namespace engine {

struct Quat {
  // Identity by default: a zero quaternion is never a rotation, so it should not be the easy value.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Qy * Qx * Qz: a vector is turned about z first, then x, then y.
  static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Each angle in [0, 360). At x = +-90 (gimbal lock) z is reported as 0 and y carries the turn.
  Vec3 EulerAngles() const;

  // A zero axis gives the identity.
  static Quat AngleAxis(float degrees, Vec3 axis);
  void ToAngleAxis(float& degrees, Vec3& axis) const;
  // Turns Forward() onto forward, with Up() as near to up as it can be. A zero forward gives the
  // identity; an up parallel to forward falls back to the shortest turn from Forward().
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // Shortest rotation taking the direction of from onto that of to.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  static Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);

  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Degrees between two rotations, [0, 180].
  static float Angle(Quat a, Quat b);
  // Conjugate over the squared norm; the zero quaternion gives the identity.
  static Quat Inverse(Quat q);
  // Unit length; a (near) zero quaternion gives the identity.
  static Quat Normalize(Quat q);
  Quat Normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // Both take the shorter way round; t is clamped to [0, 1] except in the Unclamped forms.
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat SlerpUnclamped(Quat a, Quat b, float t);
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat LerpUnclamped(Quat a, Quat b, float t);

  // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)", five decimals, independent of the C locale.
  std::string ToString() const;
};

// a * b applies b first, then a.
constexpr Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Vec3 operator*(Quat q, Vec3 v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part; q is taken as unit length.
  const Vec3 u(q.x, q.y, q.z);
  const Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::Cross(u, t);
}
constexpr Quat& operator*=(Quat& a, Quat b) { return a = a * b; }
// As in the engine: equal when the dot product exceeds 1 - 1e-6. q and -q (the same rotation) compare
// unequal, so compare with Angle() when that matters.
constexpr bool operator==(Quat a, Quat b) { return Quat::Dot(a, b) > 1.0f - 1e-6f; }

std::ostream& operator<<(std::ostream& out, Quat q);

}  // namespace engine

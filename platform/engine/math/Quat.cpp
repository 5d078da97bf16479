/*
 * Builds rotations from angles, axes and directions, reads them back as angles, and blends between
 * them; no function keeps state between calls. Angle and matrix work runs in double and is
 * narrowed to float at the end. LookRotation goes through FromBasis, or through FromToRotation
 * when up yields no usable right vector, and RotateTowards measures with Angle, then steps with
 * SlerpUnclamped. Both blends finish in Normalize, so chained blends do not drift away from unit
 * length. A zero axis or direction gives the identity rather than a division by zero.
 */
#include "platform/engine/math/Quat.h"

#include <cmath>
#include <ostream>

#include "platform/engine/math/FormatFixed.h"

namespace engine {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Angle in degrees, wrapped into [0, 360) after rounding to float (so -1e-9 gives 0, not 360).
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its input, so -450 becomes -90 here and 270 after the correction below.
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  if (result >= 360.0f) result -= 360.0f;
  return result;
}

// Rotation matrix with columns right, up, forward (each unit length, mutually orthogonal).
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
  const double m00 = right.x, m10 = right.y, m20 = right.z;
  const double m01 = up.x, m11 = up.y, m21 = up.z;
  const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
  // For a unit quaternion the trace is 4w^2 - 1, so s below equals 4w; the other branches use the
  // matching identity for x, y or z. The chosen component squared is at least about 1/4, so s
  // stays near 2 or above.
  const double trace = m00 + m11 + m22;
  double qx = 0.0, qy = 0.0, qz = 0.0, qw = 1.0;
  // Divide by the largest of the four candidates to keep the square root well away from zero.
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    // Half a turn about y has the diagonal (-1, 1, -1) and trace -1, so it lands here: s = 4, qy =
    // 1 and qw = 0. Dividing by 4w would fail for it.
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quat::Normalize(
      Quat(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)));
}

}  // namespace

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // A quaternion stores the sine and cosine of half the turn, so Euler(90, 0, 0) gives about
  // (0.7071, 0, 0, 0.7071).
  const double hx = xDegrees * kDegToRad * 0.5;
  const double hy = yDegrees * kDegToRad * 0.5;
  const double hz = zDegrees * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // Qy * Qx * Qz expanded.
  const double qx = cy * sx * cz + sy * cx * sz;
  const double qy = sy * cx * cz - cy * sx * sz;
  const double qz = cy * cx * sz - sy * sx * cz;
  const double qw = cy * cx * cz + sy * sx * sz;
  return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Vec3 Quat::EulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  // The matrix terms below hold only for unit length, so the components are scaled first; a
  // near-zero quaternion has no direction to scale.
  const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (norm < 1e-12) return Vec3::Zero();
  qx /= norm;
  qy /= norm;
  qz /= norm;
  qw /= norm;
  // The matrix of Ry * Rx * Rz has r12 = -sin(x), r02 = sin(y)cos(x), r22 = cos(y)cos(x),
  // r10 = cos(x)sin(z), r11 = cos(x)cos(z).
  const double r02 = 2.0 * (qx * qz + qw * qy);
  const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  const double r12 = 2.0 * (qy * qz - qw * qx);
  const double r10 = 2.0 * (qx * qy + qw * qz);
  const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  // This is |cos(x)|, never negative, so x comes out within 90 degrees of zero before wrapping.
  // Other inputs return as an equivalent triple: Euler(100, 0, 0) reads back as about (80, 180,
  // 180).
  const double cosX = std::hypot(r02, r22);
  const double ax = std::atan2(-r12, cosX);
  double ay = 0.0, az = 0.0;
  // Below this cos(x) the y and z turns share one axis; their split would be noise.
  if (cosX > 1e-4) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    // With z fixed at 0 the matrix is Ry * Rx, where r00 = cos(y) and r20 = -sin(y). Euler(90, 30,
    // 10) therefore reads back as about (90, 20, 0), the same rotation.
    ay = std::atan2(-r20, r00);
  }
  return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const double length =
      std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                static_cast<double>(axis.z) * axis.z);
  if (length < 1e-12) return Identity();
  const double half = degrees * kDegToRad * 0.5;
  // Dividing by the length here normalizes the axis, so callers may pass one of any usable length.
  const double s = std::sin(half) / length;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(std::cos(half))};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  Quat n = Normalize(*this);
  // q and -q are the same rotation; choosing w >= 0 keeps the angle within [0, 180]. A turn of 270
  // about up is reported as 90 about down.
  if (n.w < 0.0f) n = Quat(-n.x, -n.y, -n.z, -n.w);
  const double sinHalf = std::sqrt(static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y +
                                   static_cast<double>(n.z) * n.z);
  degrees = static_cast<float>(2.0 * std::atan2(sinHalf, static_cast<double>(n.w)) * kRadToDeg);
  // With no turn the axis is undefined, so a fixed unit vector is returned instead of dividing by
  // zero.
  if (sinHalf < 1e-9) {
    axis = Vec3::Right();
  } else {
    axis = {static_cast<float>(n.x / sinHalf), static_cast<float>(n.y / sinHalf),
            static_cast<float>(n.z / sinHalf)};
  }
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  // The order of the cross products fixes the handedness: Up() x Forward() gives Right(), and f x
  // right gives an up vector already of unit length.
  Vec3 right = Vec3::Cross(up, f);
  // up is not normalized beforehand, so a zero or extremely short up also takes this fallback, not
  // just a parallel one.
  if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vec3::Forward(), f);
  right.Normalize();
  return FromBasis(right, Vec3::Cross(f, right), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized();
  const Vec3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  const float d = Vec3::Dot(a, b);
  // Near -1 both the cross product and 1 + d vanish, leaving nothing reliable to normalize.
  if (d < -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to a.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    // Right() x a vanishes when a lies along the x axis, and Up() is perpendicular to a in exactly
    // that case.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // The half-way quaternion: (a x b, 1 + a.b) normalized.
  const Vec3 c = Vec3::Cross(a, b);
  // For a = (1, 0, 0) and b = (0, 1, 0) this normalizes (0, 0, 1, 1), a quarter turn about z.
  return Normalize(Quat(c.x, c.y, c.z, 1.0f + d));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also guards the division below.
  if (angle == 0.0f) return to;
  // The step becomes a fraction of the whole angle: 30 degrees out of 90 gives t = 1/3. Capping at
  // 1 stops it from passing to.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quat::Angle(Quat a, Quat b) {
  // From the relative rotation conj(a) * b; atan2 keeps small angles exact where acos of a dot would not.
  const Quat r = Quat(-a.x, -a.y, -a.z, a.w) * b;
  const double sinHalf = std::sqrt(static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y +
                                   static_cast<double>(r.z) * r.z);
  // atan2 depends only on the ratio, so a common scale in the inputs cancels. The absolute value
  // of w makes q and -q count as zero degrees apart.
  return static_cast<float>(2.0 * std::atan2(sinHalf, std::fabs(static_cast<double>(r.w))) * kRadToDeg);
}

Quat Quat::Inverse(Quat q) {
  const float sqrNorm = Dot(q, q);
  if (sqrNorm == 0.0f) return Identity();
  // Dividing by the squared norm makes q * Inverse(q) the identity for other lengths too: (0, 0,
  // 0, 2) gives w = 2 / 4 = 0.5.
  return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

Quat Quat::Normalize(Quat q) {
  const float norm = std::sqrt(Dot(q, q));
  if (norm < 1e-6f) return Identity();
  return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double cosTheta = ax * bx + ay * by + az * bz + aw * bw;
  if (cosTheta < 0.0) {
    // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the
    // shorter arc. theta is then at most 90 degrees.
    bx = -bx;
    by = -by;
    bz = -bz;
    bw = -bw;
    cosTheta = -cosTheta;
  }
  double wa = 1.0 - t;
  double wb = t;
  // Nearly the same rotation: sin(theta) is too small to divide by, and a straight blend is as good.
  if (cosTheta < 0.9999) {
    // theta is half the turn between the rotations. For a 90 degree turn and t = 1/3, theta is 45
    // degrees and the weights are about 0.707 and 0.366. The test above also keeps a cosine
    // rounded past 1 out of acos.
    const double theta = std::acos(cosTheta);
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Normalize(Quat(static_cast<float>(wa * ax + wb * bx), static_cast<float>(wa * ay + wb * by),
                        static_cast<float>(wa * az + wb * bz), static_cast<float>(wa * aw + wb * bw)));
}

Quat Quat::Lerp(Quat a, Quat b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
  // Same shorter-arc flip as in SlerpUnclamped. The straight blend does not turn at an even rate:
  // a quarter of the way through a 90 degree turn it has covered about 21.6 degrees, not 22.5.
  if (Dot(a, b) < 0.0f) b = Quat(-b.x, -b.y, -b.z, -b.w);
  return Normalize(
      Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t));
}

std::string Quat::ToString() const {
  return "(" + FormatFixed(x, 5) + ", " + FormatFixed(y, 5) + ", " + FormatFixed(z, 5) + ", " +
         FormatFixed(w, 5) + ")";
}

std::ostream& operator<<(std::ostream& out, Quat q) { return out << q.ToString(); }

}  // namespace engine

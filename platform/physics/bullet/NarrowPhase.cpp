/*
 * Measures the signed distance between two placed shapes. SignedDistance picks a solver by which
 * sides are boxes; the solver returns the distance and, when asked, fills one middle point and a
 * normal from b towards a. Round shapes are reduced to a core segment whose radius is subtracted
 * at the end. The capsule-box and separated box-box cases use GJK and need the convex pointers;
 * the others work from shape and pose alone.
 */
#include "platform/physics/bullet/NarrowPhase.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace physics {
namespace {

bool IsBox(const PlacedShape& s) { return s.shape->kind == ColliderShape::Kind::Box; }

struct Segment {
  btVector3 a, b;
  float radius;
};

// Not for boxes, which would be read as capsules. A capsule runs along its local y and its height
// includes the caps: height 2 and radius 0.5 give a core from -0.5 to 0.5.
Segment CoreOf(const PlacedShape& s) {
  const btVector3 centre = s.pose.getOrigin();
  if (s.shape->kind == ColliderShape::Kind::Sphere) return {centre, centre, s.shape->radius};
  const btVector3 axis = s.pose.getBasis().getColumn(1) * (0.5f * s.shape->height - s.shape->radius);
  return {centre - axis, centre + axis, s.shape->radius};
}

// Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
void ClosestOnSegments(const Segment& s1, const Segment& s2, btVector3& c1, btVector3& c2) {
  const btVector3 d1 = s1.b - s1.a;
  const btVector3 d2 = s2.b - s2.a;
  const btVector3 r = s1.a - s2.a;
  const float a = d1.dot(d1);
  const float e = d2.dot(d2);
  const float f = d2.dot(r);
  constexpr float kEpsilon = 1e-12f;
  float s = 0.0f;
  float t = 0.0f;
  // A sphere's core has no length, so a or e can be zero and must not be a divisor.
  if (a <= kEpsilon && e <= kEpsilon) {
    s = t = 0.0f;
  } else if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.dot(r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.dot(d2);
      const float denominator = a * e - b * b;
      // For parallel segments the denominator vanishes; s is taken as 0 and t follows from it.
      s = denominator > kEpsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // t was solved on the endless second line. When it falls beyond an end it is clamped there,
      // and s must be solved again for that end point.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = s1.a + d1 * s;
  c2 = s2.a + d2 * t;
}

void Fill(Proximity* detail, float distance, const btVector3& point, const btVector3& normal) {
  if (detail == nullptr) return;
  detail->distance = distance;
  detail->point = FromBt(point);
  detail->normal = FromBt(normal);
}

// Coinciding points have no direction; up is used so that the normal keeps unit length.
btVector3 AnyNormal(const btVector3& v) { return v.length2() > 1e-24f ? v.normalized() : btVector3(0, 1, 0); }

float RoundRound(const PlacedShape& a, const PlacedShape& b, Proximity* detail) {
  const Segment sa = CoreOf(a);
  const Segment sb = CoreOf(b);
  btVector3 ca, cb;
  ClosestOnSegments(sa, sb, ca, cb);
  const btVector3 between = ca - cb;
  // Two spheres of radius 0.5 with centres 0.8 apart give 0.8 - 0.5 - 0.5 = -0.2, an overlap.
  const float distance = between.length() - sa.radius - sb.radius;
  if (detail != nullptr) {
    const btVector3 n = AnyNormal(between);
    Fill(detail, distance, ((ca - n * sa.radius) + (cb + n * sb.radius)) * 0.5f, n);
  }
  return distance;
}

// A point against a box: its distance (negative inside), and the box's outward normal there.
float PointBox(const btVector3& point, const PlacedShape& box, btVector3& nearest, btVector3& normal) {
  const btVector3 h = ToBt(box.shape->halfExtents);
  // The clamp works in the box's own frame, where its faces are aligned with the axes.
  const btVector3 local = box.pose.invXform(point);
  const btVector3 clamped(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                          std::clamp(local.z(), -h.z(), h.z()));
  const btVector3 outside = local - clamped;
  // A point exactly on the surface has nothing outside, so it takes the branch below and gets
  // distance zero with a face normal.
  if (outside.length2() > 0.0f) {
    nearest = box.pose(clamped);
    normal = box.pose.getBasis() * outside.normalized();
    return outside.length();
  }
  // Inside: the nearest face.
  int axis = 0;
  // With half extents (1, 2, 3) and a local point (0.5, 0, 0) the depths are 0.5, 2 and 3: the x
  // face wins and the result is -0.5.
  float depth = h.x() - std::abs(local.x());
  for (int i = 1; i < 3; ++i) {
    const float d = h[i] - std::abs(local[i]);
    if (d < depth) {
      depth = d;
      axis = i;
    }
  }
  btVector3 face(0, 0, 0);
  face[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
  normal = box.pose.getBasis() * face;
  nearest = point + normal * depth;
  return -depth;
}

float RoundBoxByGjk(const PlacedShape& round, const PlacedShape& box, Proximity* detail) {
  btGjkEpaSolver2::sResults results;
  const btVector3 guess = round.pose.getOrigin() - box.pose.getOrigin();
  // This GJK query leaves margins out, and a capsule's margin is its radius, so it measures the
  // core segment against the box. The radius comes off afterwards.
  if (btGjkEpaSolver2::Distance(round.convex, round.pose, box.convex, box.pose, guess, results)) {
    const float distance = results.distance - round.shape->radius;
    if (detail != nullptr) {
      const btVector3 n = AnyNormal(results.witnesses[0] - results.witnesses[1]);
      Fill(detail, distance, ((results.witnesses[0] - n * round.shape->radius) + results.witnesses[1]) * 0.5f, n);
    }
    return distance;
  }
  // The cores meet (or only just touch, where GJK gives up): the round shape overlaps by its radius.
  const float distance = -round.shape->radius;
  // The distance does not grow past the radius: a capsule of radius 0.5 reports -0.5 however deep
  // its core lies. EPA runs for the point and normal only.
  if (detail != nullptr) {
    btGjkEpaSolver2::sResults deep;
    btVector3 n = AnyNormal(guess);
    if (btGjkEpaSolver2::Penetration(round.convex, round.pose, box.convex, box.pose, guess, deep)) {
      n = AnyNormal(deep.witnesses[0] - deep.witnesses[1]);
      // Keeps the normal on the side of the round shape's centre, from box to round.
      if (n.dot(guess) < 0.0f) n = -n;
      Fill(detail, distance, (deep.witnesses[0] + deep.witnesses[1]) * 0.5f, n);
    } else {
      Fill(detail, distance, (round.pose.getOrigin() + box.pose.getOrigin()) * 0.5f, n);
    }
  }
  return distance;
}

float RoundBox(const PlacedShape& round, const PlacedShape& box, Proximity* detail) {
  if (round.shape->kind == ColliderShape::Kind::Sphere) {
    btVector3 nearest, normal;
    const btVector3 centre = round.pose.getOrigin();
    const float distance = PointBox(centre, box, nearest, normal) - round.shape->radius;
    Fill(detail, distance, (nearest + (centre - normal * round.shape->radius)) * 0.5f, normal);
    return distance;
  }
  return RoundBoxByGjk(round, box, detail);
}

float BoxBox(const PlacedShape& a, const PlacedShape& b, Proximity* detail) {
  const btMatrix3x3& ra = a.pose.getBasis();
  const btMatrix3x3& rb = b.pose.getBasis();
  const btVector3 ha = ToBt(a.shape->halfExtents);
  const btVector3 hb = ToBt(b.shape->halfExtents);
  const btVector3 between = a.pose.getOrigin() - b.pose.getOrigin();
  std::array<btVector3, 15> axes;
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = ra.getColumn(i);
  for (int i = 0; i < 3; ++i) axes[count++] = rb.getColumn(i);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const btVector3 c = ra.getColumn(i).cross(rb.getColumn(j));
      // Parallel edges give a cross product near zero that cannot be normalised; the face axes
      // cover that case.
      if (c.length2() > 1e-10f) axes[count++] = c.normalized();
    }
  }
  float separation = -1e30f;
  btVector3 best(0, 1, 0);
  for (int k = 0; k < count; ++k) {
    const btVector3& axis = axes[k];
    const float extentA = ha.x() * std::abs(ra.getColumn(0).dot(axis)) + ha.y() * std::abs(ra.getColumn(1).dot(axis)) +
                          ha.z() * std::abs(ra.getColumn(2).dot(axis));
    const float extentB = hb.x() * std::abs(rb.getColumn(0).dot(axis)) + hb.y() * std::abs(rb.getColumn(1).dot(axis)) +
                          hb.z() * std::abs(rb.getColumn(2).dot(axis));
    const float projection = between.dot(axis);
    // The gap along this axis: centres 2.5 apart with extents 1 and 1 give 0.5. If the gap is
    // negative on all axes the boxes overlap, and the largest one, nearest zero, is the depth.
    const float s = std::abs(projection) - (extentA + extentB);
    if (s > separation) {
      separation = s;
      best = projection >= 0.0f ? axis : -axis;
    }
  }
  if (separation >= 0.0f) {
    // Apart: the separating axes bound the distance from below; GJK gives it.
    btGjkEpaSolver2::sResults results;
    if (btGjkEpaSolver2::Distance(a.convex, a.pose, b.convex, b.pose, between, results)) {
      if (detail != nullptr) {
        Fill(detail, results.distance, (results.witnesses[0] + results.witnesses[1]) * 0.5f,
             AnyNormal(results.witnesses[0] - results.witnesses[1]));
      }
      // The distance can't be less than the gap on a separating axis, so the larger value guards
      // against a GJK result that is slightly short.
      return std::max(results.distance, separation);
    }
  }
  // Reached by overlapping boxes, and by touching or separated ones for which GJK gave no answer.
  Fill(detail, separation, (a.pose.getOrigin() + b.pose.getOrigin()) * 0.5f, best);
  return separation;
}

}  // namespace

float SignedDistance(const PlacedShape& a, const PlacedShape& b, Proximity* detail) {
  const bool boxA = IsBox(a);
  const bool boxB = IsBox(b);
  if (boxA && boxB) return BoxBox(a, b, detail);
  if (!boxA && !boxB) return RoundRound(a, b, detail);
  if (boxB) return RoundBox(a, b, detail);
  // RoundBox wants the round shape first. Swapping the arguments leaves distance and point alone
  // but turns the normal round.
  const float distance = RoundBox(b, a, detail);
  if (detail != nullptr) detail->normal = -detail->normal;
  return distance;
}

}  // namespace physics

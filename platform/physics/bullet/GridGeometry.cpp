#include "platform/physics/bullet/GridGeometry.h"

#include <algorithm>
#include <cmath>

namespace physics {
namespace {

int Clamp(float v, int count) {
  if (!(v > 0.0f)) return 0;  // NaN too
  if (v >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(v);
}

enum class Verdict { Apart, Covered, Unsure };

// A capsule's core segment against an axis-aligned cell, bounded from both sides without GJK: the gap
// between the segment's box and the cell is at most its distance, the distance of one point of the
// segment is at least it. A cell is settled only well clear of the radius, beyond GJK's own error, so
// the answer is the one GJK gives; the rest go to GJK.
Verdict CapsuleAgainstCell(const btVector3& a, const btVector3& b, float radius, const btVector3& lo,
                           const btVector3& hi) {
  btVector3 segMin = a, segMax = a;
  segMin.setMin(b);
  segMax.setMax(b);
  btVector3 gap;
  for (int k = 0; k < 3; ++k) gap[k] = std::max({0.0f, lo[k] - segMax[k], segMin[k] - hi[k]});
  const btVector3 d = b - a;
  const float margin = 1e-3f * (1.0f + radius + d.length());
  if (gap.length() > radius + margin) return Verdict::Apart;
  const btVector3 centre = (lo + hi) * 0.5f;
  const float length2 = d.length2();
  const float t = length2 > 1e-12f ? std::clamp((centre - a).dot(d) / length2, 0.0f, 1.0f) : 0.0f;
  const btVector3 p = a + d * t;
  btVector3 outside;
  for (int k = 0; k < 3; ++k) outside[k] = std::max({0.0f, lo[k] - p[k], p[k] - hi[k]});
  if (outside.length() < radius - margin) return Verdict::Covered;
  return Verdict::Unsure;
}

}  // namespace

bool CellRange(const TriggerGridDef& def, const btVector3& min, const btVector3& max, int& i0, int& i1, int& j0,
               int& j1) {
  if (def.countX <= 0 || def.countZ <= 0) return false;
  const engine::Vec3 o = def.origin;
  const engine::Vec3 s = def.cellSize;
  if (max.y() <= o.y || min.y() >= o.y + s.y) return false;
  if (max.x() <= o.x || min.x() >= o.x + s.x * static_cast<float>(def.countX)) return false;
  if (max.z() <= o.z || min.z() >= o.z + s.z * static_cast<float>(def.countZ)) return false;
  i0 = Clamp(std::floor((min.x() - o.x) / s.x), def.countX);
  i1 = Clamp(std::floor((max.x() - o.x) / s.x), def.countX);
  j0 = Clamp(std::floor((min.z() - o.z) / s.z), def.countZ);
  j1 = Clamp(std::floor((max.z() - o.z) / s.z), def.countZ);
  return true;
}

void CoveredCells(const TriggerGridDef& def, const ColliderShape& cellShape, const btBoxShape& cell,
                  const PlacedShape& probe, std::vector<int>& out) {
  btVector3 min, max;
  probe.convex->getAabb(probe.pose, min, max);
  int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
  if (!CellRange(def, min, max, i0, i1, j0, j1)) return;
  const engine::Vec3 half = def.cellSize * 0.5f;
  PlacedShape box{&cellShape, &cell, btTransform::getIdentity()};
  const bool capsule = probe.shape->kind == ColliderShape::Kind::Capsule;
  const btVector3 axis = probe.pose.getBasis().getColumn(1) * (0.5f * probe.shape->height - probe.shape->radius);
  const btVector3 coreA = probe.pose.getOrigin() - axis;
  const btVector3 coreB = probe.pose.getOrigin() + axis;
  const btVector3 h = ToBt(half);
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      const engine::Vec3 c{def.origin.x + def.cellSize.x * static_cast<float>(i) + half.x, def.origin.y + half.y,
                           def.origin.z + def.cellSize.z * static_cast<float>(j) + half.z};
      const btVector3 centre = ToBt(c);
      if (capsule) {
        const Verdict verdict = CapsuleAgainstCell(coreA, coreB, probe.shape->radius, centre - h, centre + h);
        if (verdict == Verdict::Covered) out.push_back(i + j * def.countX);
        if (verdict != Verdict::Unsure) continue;
      }
      box.pose.setOrigin(centre);
      if (SignedDistance(probe, box) < 0.0f) out.push_back(i + j * def.countX);
    }
  }
}

}  // namespace physics

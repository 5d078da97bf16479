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
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      const engine::Vec3 c{def.origin.x + def.cellSize.x * static_cast<float>(i) + half.x, def.origin.y + half.y,
                           def.origin.z + def.cellSize.z * static_cast<float>(j) + half.z};
      box.pose.setOrigin(ToBt(c));
      if (SignedDistance(probe, box) < 0.0f) out.push_back(i + j * def.countX);
    }
  }
}

}  // namespace physics

#pragma once
// Exact geometry (in double) that physics tests check the engine against: distances from spheres,
// capsules and boxes to axis-aligned boxes, and which unit cells of a grid a disc covers.
#include <set>
#include <string>
#include <utility>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

namespace testsupport {

using CellIndex = std::pair<int, int>;  // (i, j)

class PhysicsOracle {
 public:
  // Distance from a point to an axis-aligned box; 0 inside.
  static double PointToBox(engine::Vec3 point, engine::Vec3 boxCenter, engine::Vec3 halfExtents);
  // Distance from the segment a-b to an axis-aligned box; 0 when they meet.
  static double SegmentToBox(engine::Vec3 a, engine::Vec3 b, engine::Vec3 boxCenter, engine::Vec3 halfExtents);
  // Overlap with positive depth of a sphere, an upright capsule (total height, caps included) or a turned
  // box with an axis-aligned box.
  static bool SphereOverlapsBox(engine::Vec3 center, double radius, engine::Vec3 boxCenter, engine::Vec3 halfExtents);
  static bool CapsuleOverlapsBox(engine::Vec3 center, double radius, double height, engine::Vec3 boxCenter,
                                 engine::Vec3 halfExtents);
  static bool BoxOverlapsBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation,
                             engine::Vec3 boxCenter, engine::Vec3 boxHalfExtents);

  // The cells of an X x Y grid of unit cells, cell (i, j) centred at (0.5 + i - X/2, 0.5 + j - Y/2) in
  // (x, z), whose square lies less than `radius` from (x, z).
  static std::set<CellIndex> DiscCells(int cellsX, int cellsY, double x, double z, double radius);
  // The smallest |distance - radius| over the grid's cells: how close the disc is to touching a cell.
  static double DiscTangencyMargin(int cellsX, int cellsY, double x, double z, double radius);
  // (i, j) of a cell named "cell_i_j", as the scene builder and the recorder name them.
  static CellIndex CellOfName(const std::string& name);
};

}  // namespace testsupport

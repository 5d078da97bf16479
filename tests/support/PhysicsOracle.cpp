#include "tests/support/PhysicsOracle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace testsupport {
namespace {

struct V {
  double x, y, z;
};
V FromVec(engine::Vec3 v) { return {v.x, v.y, v.z}; }
V Sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V Add(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V Mul(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Per axis, the distance beyond the face, clamped to 0 within the slab. For a box at the origin
// with half extents 1, the point (3, 0, 0) gives dx = 2 and a distance of 2.
double PointBox(V p, V c, V h) {
  const double dx = std::max(std::abs(p.x - c.x) - h.x, 0.0);
  const double dy = std::max(std::abs(p.y - c.y) - h.y, 0.0);
  const double dz = std::max(std::abs(p.z - c.z) - h.z, 0.0);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Rotation of a unit vector by a quaternion, in double.
V Rotate(engine::Quat q, V v) {
  const V u{q.x, q.y, q.z};
  // Expands q v q* into two cross products, which holds only when q has unit length.
  const V t = Mul(Cross(u, v), 2.0);
  return Add(Add(v, Mul(t, q.w)), Cross(u, t));
}

}  // namespace

double PhysicsOracle::PointToBox(engine::Vec3 point, engine::Vec3 boxCenter, engine::Vec3 halfExtents) {
  return PointBox(FromVec(point), FromVec(boxCenter), FromVec(halfExtents));
}

double PhysicsOracle::SegmentToBox(engine::Vec3 a, engine::Vec3 b, engine::Vec3 boxCenter,
                                   engine::Vec3 halfExtents) {
  // The distance along the segment is convex: a golden-section search finds its minimum.
  const V pa = FromVec(a), pb = FromVec(b), c = FromVec(boxCenter), h = FromVec(halfExtents);
  const auto at = [&](double t) { return PointBox(Add(pa, Mul(Sub(pb, pa), t)), c, h); };
  double lo = 0.0, hi = 1.0;
  // About 0.618, so the first probes on [0, 1] lie at 0.382 and 0.618, and each round keeps 61.8%
  // of the interval. 200 rounds shrink it far below double precision.
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 200; ++i) {
    const double m1 = hi - ratio * (hi - lo);
    const double m2 = lo + ratio * (hi - lo);
    // By convexity, a smaller value at m1 means a minimum lies left of m2; otherwise one lies
    // right of m1, ties included.
    if (at(m1) < at(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  // The ends are evaluated too, because the search only approaches them from inside.
  return std::min({at(0.0), at(1.0), at(0.5 * (lo + hi))});
}

bool PhysicsOracle::SphereOverlapsBox(engine::Vec3 center, double radius, engine::Vec3 boxCenter,
                                      engine::Vec3 halfExtents) {
  return PointToBox(center, boxCenter, halfExtents) < radius;
}

bool PhysicsOracle::CapsuleOverlapsBox(engine::Vec3 center, double radius, double height, engine::Vec3 boxCenter,
                                       engine::Vec3 halfExtents) {
  // Half the length of the capsule's core segment: height 2 and radius 0.5 give 0.5. When the
  // height is at most twice the radius it is 0, and the capsule is treated as a sphere.
  const double half = std::max(0.0, height / 2.0 - radius);
  const engine::Vec3 a{center.x, static_cast<float>(center.y - half), center.z};
  const engine::Vec3 b{center.x, static_cast<float>(center.y + half), center.z};
  return SegmentToBox(a, b, boxCenter, halfExtents) < radius;
}

bool PhysicsOracle::BoxOverlapsBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation,
                                   engine::Vec3 boxCenter, engine::Vec3 boxHalfExtents) {
  // Separating axes: the three axes of each box and their nine cross products.
  const std::array<V, 3> axesA{V{1, 0, 0}, V{0, 1, 0}, V{0, 0, 1}};
  const std::array<V, 3> axesB{Rotate(rotation, {1, 0, 0}), Rotate(rotation, {0, 1, 0}), Rotate(rotation, {0, 0, 1})};
  // The A side is the axis-aligned box and the B side the turned one, the reverse of the parameter
  // order.
  const V ha = FromVec(boxHalfExtents), hb = FromVec(halfExtents);
  const V d = Sub(FromVec(center), FromVec(boxCenter));
  std::vector<V> axes(axesA.begin(), axesA.end());
  axes.insert(axes.end(), axesB.begin(), axesB.end());
  for (const V& a : axesA) {
    for (const V& b : axesB) {
      const V c = Cross(a, b);
      // Parallel edges have a cross product near zero, which gives no direction and can't be
      // normalised. Skipping it loses nothing, as the face axes cover that case.
      if (Dot(c, c) > 1e-12) axes.push_back(Mul(c, 1.0 / std::sqrt(Dot(c, c))));
    }
  }
  for (const V& axis : axes) {
    const double ra = std::abs(Dot(axis, axesA[0])) * ha.x + std::abs(Dot(axis, axesA[1])) * ha.y +
                      std::abs(Dot(axis, axesA[2])) * ha.z;
    const double rb = std::abs(Dot(axis, axesB[0])) * hb.x + std::abs(Dot(axis, axesB[1])) * hb.y +
                      std::abs(Dot(axis, axesB[2])) * hb.z;
    // One axis where the centre distance reaches the sum of the projected half widths proves
    // separation. Two unturned boxes of half extent 1 with centres 2 apart on x give 2 >= 1 + 1,
    // so they don't overlap.
    if (std::abs(Dot(d, axis)) >= ra + rb) return false;
  }
  return true;
}

CellIndex PhysicsOracle::CellOfName(const std::string& name) {
  const std::size_t first = name.find('_');
  const std::size_t second = name.find('_', first + 1);
  return {std::stoi(name.substr(first + 1, second - first - 1)), std::stoi(name.substr(second + 1))};
}

std::set<CellIndex> PhysicsOracle::DiscCells(int cellsX, int cellsY, double x, double z, double radius) {
  std::set<CellIndex> cells;
  for (int i = 0; i < cellsX; ++i) {
    for (int j = 0; j < cellsY; ++j) {
      // The grid is centred on the origin: with four cells along x the centres run from -1.5 to
      // 1.5.
      const double cx = 0.5 + i - cellsX / 2.0;
      const double cz = 0.5 + j - cellsY / 2.0;
      const double dx = std::max(std::abs(x - cx) - 0.5, 0.0);
      const double dz = std::max(std::abs(z - cz) - 0.5, 0.0);
      if (std::sqrt(dx * dx + dz * dz) < radius) cells.insert({i, j});
    }
  }
  return cells;
}

double PhysicsOracle::DiscTangencyMargin(int cellsX, int cellsY, double x, double z, double radius) {
  // Stays infinite for a grid without cells. A margin near 0 warns that rounding alone could
  // decide whether DiscCells includes some cell.
  double margin = std::numeric_limits<double>::infinity();
  for (int i = 0; i < cellsX; ++i) {
    for (int j = 0; j < cellsY; ++j) {
      const double cx = 0.5 + i - cellsX / 2.0;
      const double cz = 0.5 + j - cellsY / 2.0;
      const double dx = std::max(std::abs(x - cx) - 0.5, 0.0);
      const double dz = std::max(std::abs(z - cz) - 0.5, 0.0);
      const double distance = std::sqrt(dx * dx + dz * dz);
      margin = std::min(margin, std::abs(distance - radius));
    }
  }
  return margin;
}

}  // namespace testsupport

// Trigger events of a kinematic sphere moving or growing over a grid of unit trigger cells, step by step
// against the exact geometric oracle.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsOracle.h"
#include "tests/support/PhysicsSceneBuilder.h"

namespace physics {
namespace {

using engine::Vec3;
using testsupport::CellIndex;
using testsupport::PhysicsEvent;
using testsupport::PhysicsEventKind;
using testsupport::PhysicsOracle;
using testsupport::PhysicsSceneBuilder;

// Compares the trigger events of one kinematic sphere with cell sets computed by plain geometry.
// Build makes the grid, parks the sphere far away and empties the log, so a test starts with no
// overlap. Then a test moves or resizes the sphere, calls StepAndSort to step once and sort that
// step's events, and asks the oracle which cells the sphere covers. Sphere and grid share kHeight,
// which reduces the overlap to a disc against unit squares in x and z.
constexpr double kStep = 0.02;
constexpr float kHeight = 1.0f;

// Being sets, these ignore the order of events and any repeat for the same cell within one step.
struct StepCells {
  std::set<CellIndex> begins, stays, ends;
};

class GridSweep : public testsupport::HeadlessEngineTest {
 protected:
  void Build(int x, int y, float radius) {
    cellsX = x;
    cellsY = y;
    PhysicsSceneBuilder cells;
    cells.Cells(x, y, kHeight);
    sphere = builder.Sphere("S", {100, kHeight, 100}, radius, true);
    PhysicsSceneBuilder::MakeKinematic(sphere);
    Step(kStep);
    log.Take();
  }
  StepCells StepAndSort() {
    Step(kStep);
    StepCells out;
    for (const PhysicsEvent& e : log.Take()) {
      if (e.receiver != "S") continue;
      const CellIndex cell = PhysicsOracle::CellOfName(e.other);
      if (e.kind == PhysicsEventKind::Begin) out.begins.insert(cell);
      if (e.kind == PhysicsEventKind::Stay) out.stays.insert(cell);
      if (e.kind == PhysicsEventKind::End) out.ends.insert(cell);
    }
    return out;
  }
  std::set<CellIndex> Oracle(Vec3 p, double r) const { return PhysicsOracle::DiscCells(cellsX, cellsY, p.x, p.z, r); }

  // Declared before the builder that receives its address, so it is destroyed after it.
  testsupport::PhysicsEventLog log;
  PhysicsSceneBuilder builder{&log};
  engine::Node* sphere = nullptr;
  int cellsX = 0;
  int cellsY = 0;
};

// A path of points 0.37 apart, shifted so that no cell is within 1e-3 of tangency at any point.
std::vector<Vec3> ClearPath(const std::vector<Vec3>& path, int x, int y, double r) {
  // Tries up to 200 small shifts, starting with none, and takes the first that keeps the whole
  // path clear. Near tangency, rounding alone could decide whether a cell counts as covered, and
  // the exact comparison would fail for no real reason.
  for (int k = 0; k < 200; ++k) {
    const Vec3 offset{0.0137f * static_cast<float>(k), 0, 0.0071f * static_cast<float>(k)};
    bool clear = true;
    for (const Vec3& p : path) {
      const Vec3 q = p + offset;
      if (PhysicsOracle::DiscTangencyMargin(x, y, q.x, q.z, r) < 1e-3) {
        clear = false;
        break;
      }
    }
    if (clear) {
      std::vector<Vec3> shifted;
      for (const Vec3& p : path) shifted.push_back(p + offset);
      return shifted;
    }
  }
  // The failure is recorded but not fatal; the caller goes on with the unshifted path.
  ADD_FAILURE() << "no clear offset";
  return path;
}

std::vector<Vec3> Diagonal() {
  const Vec3 from{-16.0f, kHeight, -11.0f};
  const Vec3 direction = Vec3(32.0f, 0, 22.0f).Normalized();
  std::vector<Vec3> path;
  // The line is about 38.83 long, so this gives 105 points, from one unit outside a corner of the
  // 30 x 20 grid to outside the opposite one.
  for (int i = 0; i * 0.37f < 38.8f; ++i) path.push_back(from + direction * (0.37f * static_cast<float>(i)));
  return path;
}

std::vector<Vec3> Circle() {
  const double radius = 7.0;
  std::vector<Vec3> path;
  for (int i = 0; i * 0.37 < 2.0 * 3.14159265358979 * radius; ++i) {
    // Arc length over radius gives the angle, so the points are 0.37 apart along the arc: 119
    // points for a circumference of about 43.98.
    const double angle = i * 0.37 / radius;
    path.push_back({static_cast<float>(0.3 + radius * std::cos(angle)), kHeight,
                    static_cast<float>(-0.2 + radius * std::sin(angle))});
  }
  return path;
}

struct SweepCase {
  std::string path;
  float radius;
};

class GridSweepPaths : public GridSweep, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(GridSweepPaths, EventsAreTheChangesOfTheOracleSet) {
  const float radius = GetParam().radius;
  Build(30, 20, radius);
  const std::vector<Vec3> path = ClearPath(GetParam().path == "Diagonal" ? Diagonal() : Circle(), 30, 20, radius);
  std::set<CellIndex> before;
  std::size_t entered = 0;
  std::size_t begins = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    sphere->GetTransform().SetPosition(path[i]);
    const StepCells events = StepAndSort();
    const std::set<CellIndex> now = Oracle(path[i], radius);
    StepCells expected;
    // A covered cell stays if it was covered a step ago and begins otherwise. With {A, B} before
    // and {B, C} now, C begins, B stays and A ends, and no cell gets two kinds of event in one
    // step.
    for (const CellIndex& c : now) (before.count(c) ? expected.stays : expected.begins).insert(c);
    for (const CellIndex& c : before) {
      if (!now.count(c)) expected.ends.insert(c);
    }
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(events.begins, expected.begins);
    EXPECT_EQ(events.stays, expected.stays);
    EXPECT_EQ(events.ends, expected.ends);
    entered += expected.begins.size();
    begins += events.begins.size();
    before = now;
  }
  EXPECT_EQ(begins, entered);
  // Guards against a path that misses the grid, where all comparisons would hold on empty sets.
  EXPECT_GT(entered, 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, GridSweepPaths,
                         ::testing::Values(SweepCase{"Diagonal", 0.3f}, SweepCase{"Diagonal", 0.5f},
                                           SweepCase{"Diagonal", 1.7f}, SweepCase{"Diagonal", 3.2f},
                                           SweepCase{"Circle", 0.3f}, SweepCase{"Circle", 0.5f},
                                           SweepCase{"Circle", 1.7f}, SweepCase{"Circle", 3.2f}),
                         [](const ::testing::TestParamInfo<SweepCase>& param) {
                           // GoogleTest names may not contain a dot, so radius 1.7 becomes
                           // "Radius17"; lround keeps a product just below a whole number from
                           // being cut down.
                           return param.param.path + "Radius" +
                                  std::to_string(static_cast<int>(std::lround(param.param.radius * 10)));
                         });

TEST_F(GridSweep, AGrowingResetSphereBeginsOnEachCellOnceAtTheOracleStep) {
  Build(20, 30, 0.0f);
  sphere->GetTransform().SetPosition({0, kHeight, 0});
  auto* collider = sphere->GetComponent<SphereCollider>();
  std::map<CellIndex, int> begun;
  std::map<CellIndex, int> due;           // the first step the oracle covers the cell
  std::map<CellIndex, bool> nearTangent;  // within 1e-4 at that step or the one before
  for (int k = 1; k <= 100; ++k) {
    const double t = k / 100.0;
    // Grows fast and then slows: about 0.65 at step 1 and 21.75 at step 100. The nearest point of
    // a corner cell is about 16.6 away, so the whole grid gets covered.
    const double radius = 21.75 * (1.0 - std::pow(1.0 - t, 3.0));
    collider->SetRadius(static_cast<float>(radius));
    for (const CellIndex& c : StepAndSort().begins) {
      EXPECT_EQ(begun.count(c), 0u) << "cell began twice";
      begun[c] = k;
    }
    for (int i = 0; i < 20; ++i) {
      for (int j = 0; j < 30; ++j) {
        const double cx = 0.5 + i - 10.0, cz = 0.5 + j - 15.0;
        // Distance from the origin to the nearest point of the cell, zero along an axis the cell
        // touches. Cell (13, 15) is 3 away; the radius is about 2.51 at step 4 and 3.10 at step 5,
        // so it is due at step 5.
        const double dx = std::max(std::abs(cx) - 0.5, 0.0), dz = std::max(std::abs(cz) - 0.5, 0.0);
        const double distance = std::sqrt(dx * dx + dz * dz);
        const CellIndex c{i, j};
        if (std::abs(distance - radius) < 1e-4) nearTangent[c] = true;
        // Strictly less, so touching does not count, and only the first covering step is kept.
        if (distance < radius && !due.count(c)) due[c] = k;
      }
    }
  }
  EXPECT_EQ(begun.size(), 600u);
  for (const auto& [cell, step] : due) {
    // Steps start at 1, so -1 matches no due step and a cell that did not begin fails.
    const int got = begun.count(cell) ? begun[cell] : -1;
    if (nearTangent[cell]) {
      // The collider gets the radius as a float while the oracle uses doubles, so at near tangency
      // the begin may come one step later.
      EXPECT_TRUE(got == step || got == step + 1) << cell.first << "," << cell.second;
    } else {
      EXPECT_EQ(got, step) << cell.first << "," << cell.second;
    }
  }
}

}  // namespace
}  // namespace physics

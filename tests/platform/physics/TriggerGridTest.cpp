// TriggerGrid: cell pairs of colliders on bodies against the exact oracle, step by step, and the rules of
// the dispatch (order, guards, removal).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerGrid.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsOracle.h"
#include "tests/support/PhysicsSceneBuilder.h"

namespace physics {
namespace {

using engine::Node;
using engine::Quat;
using engine::Vec3;
using testsupport::CellIndex;
using testsupport::PhysicsEvent;
using testsupport::PhysicsEventKind;
using testsupport::PhysicsOracle;
using testsupport::PhysicsSceneBuilder;

constexpr double kStep = 0.02;
constexpr int kGridLayer = 13;

struct StepCells {
  std::set<CellIndex> begins, ends;
  std::size_t beginCount = 0;
};

class TriggerGridTest : public testsupport::HeadlessEngineTest {
 protected:
  // An X x Z lattice of unit cells centred on the origin in x and z, cells spanning y 0.5 to 1.5: where
  // PhysicsSceneBuilder::Cells would put trigger boxes at height 1.
  void MakeGrid(int x, int z) {
    countX = x;
    countZ = z;
    TriggerGridDef def;
    def.origin = {-static_cast<float>(x) / 2.0f, 0.5f, -static_cast<float>(z) / 2.0f};
    def.countX = x;
    def.countZ = z;
    def.layer = kGridLayer;
    def.tag = "GroundBlock";
    grid = std::make_unique<TriggerGrid>(World(), def);
  }
  PhysicsWorld& World() { return *PhysicsWorld::Of(E()); }
  Node* KinematicSphere(const std::string& name, Vec3 at, float radius) {
    Node* n = builder.Sphere(name, at, radius, true);
    PhysicsSceneBuilder::MakeKinematic(n);
    return n;
  }
  StepCells StepCellsOf(const std::string& receiver) {
    Step(kStep);
    StepCells out;
    for (const PhysicsEvent& e : log.Take()) {
      if (e.receiver != receiver) continue;
      if (e.kind == PhysicsEventKind::CellBegin) {
        out.begins.insert(PhysicsOracle::CellOfName(e.other));
        ++out.beginCount;
      }
      if (e.kind == PhysicsEventKind::CellEnd) out.ends.insert(PhysicsOracle::CellOfName(e.other));
    }
    return out;
  }
  Vec3 CellCenter(int i, int j) const {
    return {0.5f + static_cast<float>(i) - static_cast<float>(countX) / 2.0f, 1.0f,
            0.5f + static_cast<float>(j) - static_cast<float>(countZ) / 2.0f};
  }
  template <class Overlaps>
  std::set<CellIndex> Brute(Overlaps overlaps) const {
    std::set<CellIndex> out;
    for (int i = 0; i < countX; ++i) {
      for (int j = 0; j < countZ; ++j) {
        if (overlaps(CellCenter(i, j))) out.insert({i, j});
      }
    }
    return out;
  }

  testsupport::PhysicsEventLog log;
  PhysicsSceneBuilder builder{&log};
  std::unique_ptr<TriggerGrid> grid;
  int countX = 0;
  int countZ = 0;
};

const Vec3 kHalfCell{0.5f, 0.5f, 0.5f};

TEST_F(TriggerGridTest, BeginsEqualTheOracleForEachShape) {
  MakeGrid(30, 30);
  struct Case {
    const char* name;
    std::function<Node*(PhysicsSceneBuilder&)> make;
    std::function<bool(Vec3)> overlaps;
  };
  const Vec3 centre{0.5f, 1.0f, 0.5f};  // the centre of cell (15, 15)
  const Vec3 corner{0.0f, 1.0f, 0.0f};
  const Vec3 capsuleAt{2.3f, 1.4f, -1.7f};
  const Vec3 boxAt{-3.2f, 1.1f, 2.4f};
  const Quat turn = Quat::Euler(0.0f, 30.0f, 0.0f);
  const Vec3 tiltedAt{-1.6f, 1.2f, -2.9f};
  const Quat tilt = Quat::Euler(50.0f, 20.0f, 0.0f);
  const Vec3 tiltedCore = tilt * Vec3{0.0f, 2.5f / 2.0f - 0.45f, 0.0f};
  const std::vector<Case> cases = {
      {"sphere at a centre", [&](PhysicsSceneBuilder& b) { return b.Sphere("P", centre, 5.0f, true); },
       [&](Vec3 c) { return PhysicsOracle::SphereOverlapsBox(centre, 5.0, c, kHalfCell); }},
      {"sphere at a corner", [&](PhysicsSceneBuilder& b) { return b.Sphere("P", corner, 5.0f, true); },
       [&](Vec3 c) { return PhysicsOracle::SphereOverlapsBox(corner, 5.0, c, kHalfCell); }},
      {"upright capsule", [&](PhysicsSceneBuilder& b) { return b.Capsule("P", capsuleAt, 0.6f, 3.0f, false); },
       [&](Vec3 c) { return PhysicsOracle::CapsuleOverlapsBox(capsuleAt, 0.6, 3.0, c, kHalfCell); }},
      {"tilted capsule",
       [&](PhysicsSceneBuilder& b) {
         Node* n = b.Capsule("P", tiltedAt, 0.45f, 2.5f, false);
         n->GetTransform().SetRotation(tilt);
         return n;
       },
       [&](Vec3 c) {
         return PhysicsOracle::SegmentToBox(tiltedAt - tiltedCore, tiltedAt + tiltedCore, c, kHalfCell) < 0.45;
       }},
      {"box turned 30 degrees",
       [&](PhysicsSceneBuilder& b) {
         Node* n = b.Box("P", boxAt, {4.0f, 1.0f, 2.0f}, true);
         n->GetTransform().SetRotation(turn);
         return n;
       },
       [&](Vec3 c) {
         return PhysicsOracle::BoxOverlapsBox(boxAt, {2.0f, 0.5f, 1.0f}, turn, c, kHalfCell);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* painter = c.make(builder);
    PhysicsSceneBuilder::MakeKinematic(painter);
    const StepCells got = StepCellsOf("P");
    const std::set<CellIndex> expected = Brute(c.overlaps);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(got.begins, expected);
    EXPECT_EQ(got.beginCount, expected.size());
    engine::DestroyImmediate(painter);
    Step(kStep);
    log.Take();
  }
}

TEST_F(TriggerGridTest, AGrowingSphereBeginsOnlyWhatItNewlyCoversAndZeroCoversNothing) {
  MakeGrid(20, 30);
  Node* s = KinematicSphere("S", {0.1f, 1.0f, -0.2f}, 0.0f);
  auto* sphere = s->GetComponent<SphereCollider>();
  EXPECT_TRUE(StepCellsOf("S").begins.empty());
  std::set<CellIndex> covered;
  for (int k = 1; k <= 50; ++k) {
    const float radius = 0.37f * static_cast<float>(k);
    sphere->SetRadius(radius);
    const StepCells got = StepCellsOf("S");
    const std::set<CellIndex> now = Brute([&](Vec3 c) {
      return PhysicsOracle::SphereOverlapsBox({0.1f, 1.0f, -0.2f}, radius, c, kHalfCell);
    });
    std::set<CellIndex> fresh;
    for (const CellIndex& c : now) {
      if (!covered.count(c)) fresh.insert(c);
    }
    SCOPED_TRACE("step " + std::to_string(k));
    EXPECT_EQ(got.begins, fresh);
    EXPECT_EQ(got.beginCount, fresh.size());
    EXPECT_TRUE(got.ends.empty());
    covered = now;
  }
  EXPECT_EQ(covered.size(), 600u);
  // Back to zero: everything ends, nothing begins.
  sphere->SetRadius(0.0f);
  const StepCells gone = StepCellsOf("S");
  EXPECT_TRUE(gone.begins.empty());
  EXPECT_EQ(gone.ends.size(), 600u);
}

TEST_F(TriggerGridTest, APainterCrossingTheGridBeginsEachCellOnceEndsOnLeavingAndBeginsAgainOnReturn) {
  MakeGrid(30, 30);
  Node* p = KinematicSphere("P", {-16.0f, 1.0f, 0.5f}, 0.3f);
  Step(kStep);
  log.Take();
  std::set<CellIndex> begun;
  std::set<CellIndex> inside;
  for (int k = 0; k <= 90; ++k) {
    p->GetTransform().SetPosition({-15.9f + 0.35f * static_cast<float>(k), 1.0f, 0.5f});
    const StepCells got = StepCellsOf("P");
    for (const CellIndex& c : got.begins) {
      EXPECT_FALSE(begun.count(c)) << "began twice: " << c.first;
      begun.insert(c);
      inside.insert(c);
    }
    for (const CellIndex& c : got.ends) {
      EXPECT_TRUE(inside.count(c));
      inside.erase(c);
    }
  }
  EXPECT_EQ(begun.size(), 30u);  // row 15, every column
  // Still: nothing.
  for (int k = 0; k < 5; ++k) {
    const StepCells got = StepCellsOf("P");
    EXPECT_TRUE(got.begins.empty() && got.ends.empty());
  }
  // Off the grid, then back onto a cell it already crossed.
  p->GetTransform().SetPosition({40.0f, 1.0f, 0.5f});
  EXPECT_EQ(StepCellsOf("P").ends, inside);
  p->GetTransform().SetPosition(CellCenter(3, 15));
  EXPECT_EQ(StepCellsOf("P").begins, (std::set<CellIndex>{{3, 15}}));
  // A teleport ends the old cells and begins the new ones in one step.
  p->GetTransform().SetPosition(CellCenter(20, 4));
  const StepCells moved = StepCellsOf("P");
  EXPECT_EQ(moved.ends, (std::set<CellIndex>{{3, 15}}));
  EXPECT_EQ(moved.begins, (std::set<CellIndex>{{20, 4}}));
}

TEST_F(TriggerGridTest, NoBodyOrALayerTheMatrixKeepsOffGivesNothing) {
  MakeGrid(10, 10);
  builder.Sphere("Static", CellCenter(2, 2), 1.0f, true);
  Node* off = KinematicSphere("Off", CellCenter(5, 5), 1.0f);
  off->SetLayer(16);
  LayerMatrix matrix;
  matrix.Set(16, kGridLayer, false);
  World().SetLayerMatrix(matrix);
  Node* on = KinematicSphere("On", CellCenter(7, 7), 0.2f);
  Step(kStep);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "Static"), 0u);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "Off"), 0u);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "On"), 1u);
  // Moving onto the grid's layer later counts from the next step.
  off->SetLayer(0);
  Step(kStep);
  EXPECT_GT(log.Count(PhysicsEventKind::CellBegin, "Off"), 0u);
  (void)on;
}

TEST_F(TriggerGridTest, CellEventsFollowTheReceiversColliderEventsEndsFirstInCellOrder) {
  MakeGrid(10, 10);
  Node* trigger = builder.Box("Zone", {40.0f, 1.0f, 0.0f}, Vec3::One(), true);
  Node* p = KinematicSphere("P", CellCenter(1, 1), 0.4f);
  Step(kStep);
  log.Take();
  // One step: leave (1, 1), cover (4, 3) and (5, 3), and enter the zone.
  trigger->GetTransform().SetPosition({0.0f, 1.0f, -1.5f});
  p->GetTransform().SetPosition({0.0f, 1.0f, -1.5f});
  Step(kStep);
  std::vector<std::string> order;
  for (const PhysicsEvent& e : log.Take()) {
    if (e.receiver == "P")
      order.push_back((e.kind == PhysicsEventKind::Begin ? "begin " : "") +
                      std::string(e.kind == PhysicsEventKind::CellBegin ? "cell begin "
                                  : e.kind == PhysicsEventKind::CellEnd ? "cell end "
                                                                        : "") +
                      e.other);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"begin Zone", "cell end cell_1_1", "cell begin cell_4_3",
                                             "cell begin cell_5_3"}));
}

TEST_F(TriggerGridTest, TwoPaintersEnteringOneCellArriveInTheSameOrderInEveryRun) {
  const auto run = [] {
    testsupport::HeadlessEngine engine("order");
    testsupport::PhysicsEventLog log;
    PhysicsSceneBuilder builder{&log};
    TriggerGridDef def;
    def.origin = {-2.0f, 0.5f, -2.0f};
    def.countX = 4;
    def.countZ = 4;
    TriggerGrid grid(*PhysicsWorld::Of(engine.Engine()), def);
    Node* b = builder.Sphere("B", {9, 1, 9}, 0.3f, true);
    Node* a = builder.Sphere("A", {9, 1, -9}, 0.3f, true);
    PhysicsSceneBuilder::MakeKinematic(a);
    PhysicsSceneBuilder::MakeKinematic(b);
    engine.Step(kStep);
    a->GetTransform().SetPosition({0.5f, 1.0f, 0.5f});
    b->GetTransform().SetPosition({0.5f, 1.0f, 0.5f});
    engine.Step(kStep);
    std::vector<std::string> order;
    for (const PhysicsEvent& e : log.Take()) {
      if (e.kind == PhysicsEventKind::CellBegin) order.push_back(e.receiver);
    }
    return order;
  };
  const std::vector<std::string> first = run();
  // B was made first: its collider has the lower id and is delivered first, so A's colour would win.
  EXPECT_EQ(first, (std::vector<std::string>{"B", "A"}));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(run(), first);
}

TEST_F(TriggerGridTest, APainterDeactivatedInItsOwnCallbackGetsNothingMoreThatStep) {
  MakeGrid(10, 10);
  Node* p = KinematicSphere("P", {40.0f, 1.0f, 0.0f}, 1.2f);
  testsupport::PhysicsEventRecorder& recorder = PhysicsSceneBuilder::RecorderOf(p);
  recorder.onCell = [&](const PhysicsEvent&, const GridCell&) { p->SetActive(false); };
  Step(kStep);
  p->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  Step(kStep);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "P"), 1u);
  StepFrames(3, kStep);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellEnd, "P"), 0u);
  // Back on: it begins its cells again.
  recorder.onCell = nullptr;
  p->SetActive(true);
  Step(kStep);
  EXPECT_GT(log.Count(PhysicsEventKind::CellBegin, "P"), 1u);
}

TEST_F(TriggerGridTest, AnExceptionInACellCallbackIsLoggedAndTheDispatchGoesOn) {
  MakeGrid(10, 10);
  Node* p = KinematicSphere("P", CellCenter(4, 4), 0.3f);
  Node* q = KinematicSphere("Q", CellCenter(6, 6), 0.3f);
  PhysicsSceneBuilder::RecorderOf(p).onCell = [](const PhysicsEvent&, const GridCell&) {
    throw engine::Error("painter failed");
  };
  ExpectError("painter failed");
  Step(kStep);
  EXPECT_EQ(ErrorCount("OnGridCellBegin , msg:"), 1u);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "Q"), 1u);
  (void)q;
}

TEST_F(TriggerGridTest, ADestroyedGridGivesNothingMore) {
  MakeGrid(10, 10);
  Node* p = KinematicSphere("P", {0.0f, 1.0f, 0.0f}, 2.0f);
  testsupport::PhysicsEventRecorder& recorder = PhysicsSceneBuilder::RecorderOf(p);
  // Destroyed inside the dispatch, at the first cell.
  recorder.onCell = [&](const PhysicsEvent&, const GridCell&) { grid.reset(); };
  Step(kStep);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "P"), 1u);
  recorder.onCell = nullptr;
  MakeGrid(10, 10);
  Step(kStep);
  const std::size_t begun = log.Count(PhysicsEventKind::CellBegin, "P");
  EXPECT_GT(begun, 1u);
  // Destroyed between steps: its pairs end silently.
  grid.reset();
  p->GetTransform().SetPosition({40.0f, 1.0f, 0.0f});
  StepFrames(2, kStep);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellEnd, "P"), 0u);
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "P"), begun);
}

TEST_F(TriggerGridTest, QueryBoxEqualsBruteForce) {
  MakeGrid(12, 9);
  struct Box {
    Vec3 center, half;
    Quat rotation;
  };
  const std::vector<Box> boxes = {
      {{0.0f, 1.0f, 0.0f}, {1.5f, 0.5f, 1.5f}, Quat::Identity()},
      {{2.3f, 0.7f, -1.1f}, {2.0f, 0.2f, 0.3f}, Quat::Euler(0.0f, 37.0f, 0.0f)},
      {{-5.5f, 1.0f, 4.0f}, {1.0f, 1.0f, 1.0f}, Quat::Euler(10.0f, 20.0f, 30.0f)},
      {{0.5f, 1.0f, 0.5f}, {0.5f, 0.5f, 0.5f}, Quat::Identity()},  // exactly one cell: touching is not enough
      {{0.0f, 5.0f, 0.0f}, {3.0f, 1.0f, 3.0f}, Quat::Identity()},  // above the lattice
      {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, Quat::Identity()},  // zero size
  };
  std::vector<GridCell> cells;
  for (const Box& b : boxes) {
    grid->QueryBox(b.center, b.half, b.rotation, cells);
    std::vector<CellIndex> got;
    for (const GridCell& c : cells) {
      EXPECT_EQ(c.grid, grid.get());
      got.push_back({c.i, c.j});
    }
    std::vector<CellIndex> expected;
    for (int j = 0; j < countZ; ++j) {
      for (int i = 0; i < countX; ++i) {
        if (b.half.x > 0 && PhysicsOracle::BoxOverlapsBox(b.center, b.half, b.rotation, CellCenter(i, j), kHalfCell)) {
          expected.push_back({i, j});
        }
      }
    }
    EXPECT_EQ(got, expected) << b.center.x << " " << b.center.z;
  }
}

TEST_F(TriggerGridTest, AHundredByHundredLatticeAddsNoCollisionObjects) {
  Node* p = KinematicSphere("P", {0.5f, 1.0f, 0.5f}, 0.3f);
  MakeGrid(100, 100);
  Step(kStep);
  (void)p;
  EXPECT_EQ(World().ActivePairCount(), 0u);
  EXPECT_EQ(World().QueryBox({0, 1, 0}, {60, 1, 60}).size(), 1u);  // only the painter
  EXPECT_EQ(log.Count(PhysicsEventKind::CellBegin, "P"), 1u);
}

}  // namespace
}  // namespace physics

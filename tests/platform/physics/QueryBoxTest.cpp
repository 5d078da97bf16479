// QueryBox as the stamper uses it: the cells under a box, all layers, triggers included, sorted by id.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsSceneBuilder.h"

namespace physics {
namespace {

using engine::Node;
using engine::Vec3;
using testsupport::PhysicsSceneBuilder;

class QueryBoxes : public testsupport::HeadlessEngineTest {
 protected:
  QueryBoxes() {
    cells = builder.Cells(20, 30);
    cells[4][7]->SetLayer(8);
    cells[5][8]->SetLayer(31);
  }
  PhysicsWorld& World() { return *PhysicsWorld::Of(E()); }
  // The 3 x 3 patch centred on cell (i, j), sorted by instance id.
  std::vector<Collider*> Patch(int i, int j) {
    std::vector<Collider*> patch;
    for (int di = -1; di <= 1; ++di) {
      for (int dj = -1; dj <= 1; ++dj) patch.push_back(cells[i + di][j + dj]->GetComponent<Collider>());
    }
    std::sort(patch.begin(), patch.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return patch;
  }
  Vec3 CellCenter(int i, int j) { return cells[i][j]->GetTransform().Position(); }

  PhysicsSceneBuilder builder;
  std::vector<std::vector<Node*>> cells;
};

TEST_F(QueryBoxes, AStamperBoxReturnsItsNineCellsAndNotTheTangentNeighbours) {
  Step(0.02);
  // The stamper stands at a cell's x and z at height 0; its box reaches exactly to the neighbours.
  const Vec3 stamper{CellCenter(5, 8).x, 0.0f, CellCenter(5, 8).z};
  EXPECT_EQ(World().QueryBox(stamper, {1.5f, 1.5f, 1.5f}), Patch(5, 8));
}

TEST_F(QueryBoxes, ItSeesATransformWriteOfTheSameFrame) {
  Step(0.02);
  const Vec3 stamper{CellCenter(5, 8).x, 0.0f, CellCenter(5, 8).z};
  // The grid moves one cell along x with no step in between: the patch is the one to the left.
  cells[0][0]->Parent()->GetTransform().Translate({1.0f, 0, 0});
  EXPECT_EQ(World().QueryBox(stamper, {1.5f, 1.5f, 1.5f}), Patch(4, 8));
}

TEST_F(QueryBoxes, MasksAndTriggerFilters) {
  const Vec3 stamper{CellCenter(5, 8).x, 0.0f, CellCenter(5, 8).z};
  const std::uint32_t allButTop = LayerMatrix::kAllLayers & ~(1u << 31);
  EXPECT_EQ(World().QueryBox(stamper, {1.5f, 1.5f, 1.5f}, engine::Quat::Identity(), allButTop).size(), 8u);
  EXPECT_TRUE(World()
                  .QueryBox(stamper, {1.5f, 1.5f, 1.5f}, engine::Quat::Identity(), LayerMatrix::kAllLayers,
                            QueryTriggers::Ignore)
                  .empty());
}

TEST_F(QueryBoxes, AZeroSizeBoxReturnsNothing) {
  EXPECT_TRUE(World().QueryBox(CellCenter(5, 8), {0.0f, 1.0f, 1.0f}).empty());
  EXPECT_EQ(World().QueryBox(CellCenter(5, 8), {0.01f, 0.01f, 0.01f}).size(), 1u);
}

TEST_F(QueryBoxes, ATurnedBoxUsesItsRealShape) {
  // Half size 0.6: axis-aligned it reaches all eight neighbours. Turned 45 degrees its corners (0.85 out)
  // reach the four edge neighbours and its faces (0.6 out) stop short of the diagonal ones (0.71 out).
  EXPECT_EQ(World().QueryBox(CellCenter(5, 8), {0.6f, 0.4f, 0.6f}).size(), 9u);
  const std::vector<Collider*> hits =
      World().QueryBox(CellCenter(5, 8), {0.6f, 0.4f, 0.6f}, engine::Quat::Euler(0, 45, 0));
  EXPECT_EQ(hits.size(), 5u);
  EXPECT_EQ(std::count(hits.begin(), hits.end(), cells[4][7]->GetComponent<Collider>()), 0);
  EXPECT_EQ(std::count(hits.begin(), hits.end(), cells[4][8]->GetComponent<Collider>()), 1);
}

}  // namespace
}  // namespace physics

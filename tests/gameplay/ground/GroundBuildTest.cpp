// Building the grid: cell templates and positions, merged meshes, rebuilds, the lattice, the ground
// collider and the walls, and the lookups over the cells.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/ground/GroundBlockView.h"
#include "platform/engine/scene/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using engine::Vec2Int;
using engine::Vec3;
using test::MakeGround;

class GroundBuild : public testsupport::HeadlessEngineTest {
 protected:
  GroundBlockController* ground = MakeGround();

  std::vector<std::string> ChildNames(const engine::Node& node) const {
    std::vector<std::string> names;
    for (const auto& c : node.Children()) names.push_back(c->Name());
    return names;
  }
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST_F(GroundBuild, ThreeByThreePutsTheCornerTemplatesAtTheCorners) {
  // Corner kinds told apart by their tags.
  const auto tagged = [](const char* name) {
    return engine::Template::Define(name, [name](engine::Node& root) {
      root.SetTag(name);
      root.AddComponent<GroundBlockView>();
    });
  };
  ground->block = tagged("test/Block");
  ground->blockLB = tagged("test/LB");
  ground->blockRB = tagged("test/RB");
  ground->blockLT = tagged("test/LT");
  ground->blockRT = tagged("test/RT");
  ground->GenerateOrReset({3, 3});
  const std::string expected[3][3] = {{"test/LB", "test/Block", "test/LT"},
                                      {"test/Block", "test/Block", "test/Block"},
                                      {"test/RB", "test/Block", "test/RT"}};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      GroundBlockView* view = ground->Block(x, y);
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->GetNode().Tag(), expected[x][y]) << x << "," << y;
      EXPECT_EQ(view->GetNode().Name(), "-1");
      EXPECT_EQ(view->x, x);
      EXPECT_EQ(view->y, y);
      EXPECT_TRUE(view->isInited);
    }
  }
  ExpectNear(ground->Block(0, 0)->GetTransform().Position(), {-0.5f, 1.0f, -0.5f});
  ExpectNear(ground->Block(2, 1)->GetTransform().Position(), {1.5f, 1.0f, 0.5f});
  // The lattice stands where cell colliders would: cell (0, 0) spans x -1...0, y 0.5...1.5, z -1...0.
  const physics::TriggerGridDef& def = ground->Lattice()->Def();
  ExpectNear(def.origin, {-1.0f, 0.5f, -1.0f});
  EXPECT_EQ(def.layer, content::ArenaLayers::kGroundCell);
  EXPECT_EQ(def.tag, "GroundBlock");
  ExpectNear(ground->Lattice()->CellCenter(0, 0), ground->Block(0, 0)->GetTransform().Position());
}

TEST_F(GroundBuild, FortyByThirtyMergesTheTilesInFiveHundreds) {
  ground->GenerateOrReset({40, 30});
  std::vector<std::string> merged;
  for (const auto& n : ground->combinedMesh) {
    merged.push_back(n->Name());
    EXPECT_EQ(n->Layer(), content::ArenaLayers::kGroundBlock);
    auto* renderer = n->GetComponent<render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->CastShadows());
    EXPECT_FALSE(renderer->UseProbes());
  }
  EXPECT_EQ(merged, (std::vector<std::string>{"Combine_500", "Combine_1000", "Combine_1200"}));
  EXPECT_EQ(ground->combinedMesh[2]->GetComponent<render::MeshRenderer>()->Mesh()->VertexCount(),
            200 * ground->Block(0, 0)->meshFilter->GetComponent<render::MeshRenderer>()->Mesh()->VertexCount());
  // The tiles are switched off, the cells themselves stay.
  EXPECT_FALSE(ground->Block(7, 7)->meshFilter->ActiveSelf());
  EXPECT_TRUE(ground->Block(7, 7)->GetNode().ActiveSelf());
}

TEST_F(GroundBuild, TheSameSizeKeepsTheNodesAndClearsANewSizeReplacesNodesAndLattice) {
  ground->GenerateOrReset({4, 5});
  GroundBlockView* cell = ground->Block(1, 2);
  const physics::TriggerGrid* lattice = ground->Lattice();
  ground->DoHitGroundImpl(1, 2, 0, systems::ColorType::Green, systems::DyeLayer::Player);
  ground->SetBlockAvailable(3, 4, false);
  ground->GenerateOrReset({4, 5});
  EXPECT_EQ(ground->Block(1, 2), cell);
  EXPECT_EQ(ground->Lattice(), lattice);
  EXPECT_EQ(ground->Grid().Color(1, 2), -1);
  EXPECT_TRUE(ground->CheckBlockAvailable(3, 4));
  EXPECT_EQ(ground->Grid().CellsOf(2), 0);

  ground->GenerateOrReset({6, 2});
  Step();
  EXPECT_EQ(ground->lastRangeX(), 6);
  EXPECT_EQ(ground->lastRangeY(), 2);
  EXPECT_EQ(ground->Lattice()->CountX(), 6);
  EXPECT_EQ(ground->Lattice()->CountZ(), 2);
  EXPECT_NE(ground->Block(5, 1), nullptr);
  EXPECT_EQ(ground->Block(1, 2), nullptr);
  int cells = 0;
  for (const auto& c : ground->GetNode().Children()) cells += c->GetComponent<GroundBlockView>() != nullptr ? 1 : 0;
  EXPECT_EQ(cells, 12);  // the old cells are gone
}

TEST_F(GroundBuild, TheGroundColliderAndTheWalls) {
  ground->wallBounceForce = 20.0f;
  ground->GenerateOrReset({20, 31});
  engine::Node* floor = ground->ground.Get();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->Name(), "GroundCollider");
  EXPECT_EQ(floor->Layer(), content::ArenaLayers::kGroundBlock);
  EXPECT_EQ(floor->Tag(), "GroundBlock");
  ExpectNear(floor->GetTransform().LocalScale(), {20.0f, 1.0f, 31.0f});
  ExpectNear(floor->GetTransform().Position(), {0.0f, -0.3f, 0.0f});
  EXPECT_EQ(floor->GetComponent<physics::BoxCollider>()->Material().friction, 0.0f);
  // Laid again at every entry.
  ground->GenerateOrReset({20, 31});
  Step();
  EXPECT_NE(ground->ground.Get(), floor);

  ExpectError("GenerateWall");
  ground->GenerateWall({20, 31});
  ASSERT_EQ(ground->walls.size(), 4u);
  struct Wall {
    Vec3 position, scale, push;
  };
  const Wall expected[] = {{{10, -1, 0}, {1, 10, 31}, {-20, 0, 0}},
                           {{-10, -1, 0}, {1, 10, 31}, {20, 0, 0}},
                           {{0, -1, 15}, {20, 10, 1}, {0, 0, -20}},
                           {{0, -1, -15}, {20, 10, 1}, {0, 0, 20}}};
  for (std::size_t i = 0; i < 4; ++i) {
    engine::Node& w = *ground->walls[i];
    EXPECT_EQ(w.Name(), "Wall");
    EXPECT_EQ(w.Layer(), content::ArenaLayers::kGroundBlock);
    EXPECT_NE(w.Tag(), "GroundBlock");
    ExpectNear(w.GetTransform().Position(), expected[i].position);
    ExpectNear(w.GetTransform().LocalScale(), expected[i].scale);
    ExpectNear(ground->wallPushes[i], expected[i].push);
    const engine::Node& trigger = *w.Children().front();
    EXPECT_EQ(trigger.Tag(), "Triggerable");
    EXPECT_EQ(trigger.Layer(), content::ArenaLayers::kZone);
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "GenerateWall Done"));
  // A mode without walls after one with walls.
  ground->RemoveWall();
  Step();
  EXPECT_TRUE(ground->walls.empty());
  EXPECT_TRUE(physics::PhysicsWorld::Of(E())->QueryBox({10, 3, 0}, {0.4f, 0.5f, 1}).empty());
}

TEST_F(GroundBuild, NextAndRandomBlocks) {
  ground->GenerateOrReset({10, 6});
  const GroundBlockView* x1 = ground->Block(1, 3);
  EXPECT_EQ(ground->GetNextBlock(x1, {-3, 0}), ground->Block(0, 3));
  EXPECT_EQ(ground->GetNextBlock(ground->Block(8, 3), {3, 0}), nullptr);
  EXPECT_EQ(ground->GetNextBlock(ground->Block(8, 3), {1, 0}), ground->Block(9, 3));
  EXPECT_EQ(ground->GetNextBlock(ground->Block(4, 5), {0, 1}), nullptr);
  EXPECT_EQ(ground->GetNextBlock(ground->Block(4, 1), {0, -4}), ground->Block(4, 0));
  EXPECT_EQ(ground->GetNextBlock(nullptr, {0, 0}), nullptr);
  std::set<std::pair<int, int>> seen;
  for (int k = 0; k < 2000; ++k) {
    const GroundBlockView* b = ground->GetRandomBlock();
    ASSERT_NE(b, nullptr);
    seen.insert({b->x, b->y});
  }
  EXPECT_EQ(seen.size(), 60u);
}

TEST_F(GroundBuild, CellsInBoxAreTheViewsOfTheCellsItOverlaps) {
  ground->GenerateOrReset({10, 10});
  // Cells span x -5...5 and z -5...5; a box over x 0...2, z -1...0 (touching edges do not count).
  const std::vector<GroundBlockView*> cells = ground->CellsInBox({1.0f, 1.0f, -0.5f}, {1.0f, 0.5f, 0.5f});
  std::vector<std::pair<int, int>> got;
  for (const GroundBlockView* v : cells) got.push_back({v->x, v->y});
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{5, 4}, {6, 4}}));
}

TEST_F(GroundBuild, AHundredByHundredGridHasNoCollisionObjectPerCell) {
  ground->GenerateOrReset({100, 100});
  Step(0.02);
  // Only the ground collider in the whole arena's volume.
  const auto colliders = physics::PhysicsWorld::Of(E())->QueryBox({0, 0, 0}, {60, 10, 60});
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_EQ(colliders[0]->GetNode().Name(), "GroundCollider");
}

}  // namespace
}  // namespace gameplay

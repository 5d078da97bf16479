// Exact overlap of every shape pair, as trigger events and through QueryBox: real intersection with
// depth, never bounding boxes, and scale applied as the layer defines it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsSceneBuilder.h"

namespace physics {
namespace {

using engine::Node;
using engine::Vec3;
using testsupport::PhysicsEventKind;
using testsupport::PhysicsSceneBuilder;

// Runs one table of shape pairs through two routes, trigger events and QueryBox, and expects both
// to agree with the exact overlap. A case holds two makers rather than nodes, because nodes can
// only be made once the test's engine exists. Build calls them and gives A a kinematic body. The
// event test then steps twice to see begin and stay, while the query test asks with B's box and
// looks for A. BoxCases narrows the table to pairs whose B is a unit box.
struct ShapePairCase {
  std::string name;
  // A gets a kinematic body; B stays static. Both are triggers.
  std::function<Node*(PhysicsSceneBuilder&)> makeA;
  std::function<Node*(PhysicsSceneBuilder&)> makeB;
  bool overlap;
  // B is a box: the case also runs as QueryBox with B's box.
  bool queryWithB;
};

std::ostream& operator<<(std::ostream& out, const ShapePairCase& c) { return out << c.name; }

// The names "A" and "B" matter: the event test counts events by receiver name.
Node* SphereAt(PhysicsSceneBuilder& b, Vec3 p, float r = 0.5f) { return b.Sphere("A", p, r, true); }
Node* UnitBoxAt(PhysicsSceneBuilder& b, const char* name, Vec3 p) { return b.Box(name, p, Vec3::One(), true); }

std::vector<ShapePairCase> Cases() {
  const auto sphere = [](PhysicsSceneBuilder& b) { return SphereAt(b, {0, 0, 0}); };
  const auto capsule = [](PhysicsSceneBuilder& b) { return b.Capsule("A", {0, 0, 0}, 0.5f, 2.0f, true); };
  // The position is captured by value because the maker runs long after Cases has returned.
  const auto boxB = [](Vec3 p) { return [p](PhysicsSceneBuilder& b) { return UnitBoxAt(b, "B", p); }; };
  const auto sphereB = [](Vec3 p) { return [p](PhysicsSceneBuilder& b) { return b.Sphere("B", p, 0.5f, true); }; };
  // Turned 45 degrees, the unit box reaches 0.707 along x. With the 0.5 of the other box, contact
  // ends at 1.207, between the 1.18 and 1.25 of the table.
  const auto turnedBoxB = [](float x) {
    return [x](PhysicsSceneBuilder& b) {
      Node* n = UnitBoxAt(b, "B", {x, 0, 0});
      n->GetTransform().SetRotation(engine::Quat::Euler(0, 45, 0));
      return n;
    };
  };
  const auto scaledSphere = [](Vec3 scale) {
    return [scale](PhysicsSceneBuilder& b) {
      Node* n = SphereAt(b, {0, 0, 0});
      n->GetTransform().SetLocalScale(scale);
      return n;
    };
  };
  // Distances sit close to the limit. A box at (0.9, 0.9) has its corner at (0.4, 0.4), 0.566 from
  // the sphere's centre and outside radius 0.5 although the bounding boxes overlap; at (0.8, 0.8)
  // the corner is 0.424 away and inside. A capsule of radius 0.5 and height 2 has its cap centre
  // at y 0.5, so the sphere at (0, 1.2, 0.6) is 0.92 away, under the radius sum of 1. Shapes
  // without volume overlap nothing, even inside a box.
  return {
      {"SphereBoxFace", sphere, boxB({0.98f, 0, 0}), true, true},
      {"SphereBoxCornerOutsideBoundingBoxInside", sphere, boxB({0.9f, 0, 0.9f}), false, true},
      {"SphereBoxCornerInside", sphere, boxB({0.8f, 0, 0.8f}), true, true},
      {"BoxTurnedBoxNear", [](PhysicsSceneBuilder& b) { return UnitBoxAt(b, "A", {0, 0, 0}); }, turnedBoxB(1.18f), true,
       true},
      {"BoxTurnedBoxFar", [](PhysicsSceneBuilder& b) { return UnitBoxAt(b, "A", {0, 0, 0}); }, turnedBoxB(1.25f), false,
       true},
      {"CapsuleSphereNearCap", capsule, sphereB({0, 1.2f, 0.6f}), true, false},
      {"CapsuleSphereFarFromCap", capsule, sphereB({0, 1.4f, 0.9f}), false, false},
      {"CapsuleCellCornerOut", capsule, boxB({0.9f, 0.3f, 0.9f}), false, true},
      {"CapsuleCellCornerIn", capsule, boxB({0.8f, 0.3f, 0.8f}), true, true},
      {"ShortCapsuleIsASphere", [](PhysicsSceneBuilder& b) { return b.Capsule("A", {0, 0, 0}, 0.5f, 0.4f, true); },
       boxB({0, 0.98f, 0}), true, true},
      {"StretchedCapsuleTakesTheYScale",
       [](PhysicsSceneBuilder& b) {
         // Scaled by 2 in y, the height becomes 2 and the sphere at (0, 1.2, 0.6) is reached.
         // Unscaled, this capsule is a sphere of radius 0.5 whose centre is 1.34 away, beyond the
         // radius sum of 1.
         Node* n = b.Capsule("A", {0, 0, 0}, 0.5f, 1.0f, true);
         n->GetTransform().SetLocalScale({1, 2, 1});
         return n;
       },
       sphereB({0, 1.2f, 0.6f}), true, false},
      {"SphereSphereClose", sphere, sphereB({0.99f, 0, 0}), true, false},
      {"SphereSphereApart", sphere, sphereB({1.01f, 0, 0}), false, false},
      {"StretchedSphereTakesTheLargestScale", scaledSphere({2, 1, 1}), boxB({1.45f, 0, 0}), true, true},
      {"MirroredSphereFace", scaledSphere({-1, 1, 1}), boxB({0.98f, 0, 0}), true, true},
      {"MirroredSphereCorner", scaledSphere({-1, 1, 1}), boxB({0.9f, 0, 0.9f}), false, true},
      {"FlatBoxInside", [](PhysicsSceneBuilder& b) { return b.Box("A", {0, 0, 0}, {0, 1, 1}, true); }, boxB({0, 0, 0}),
       false, true},
      {"PointSphereInside", [](PhysicsSceneBuilder& b) { return SphereAt(b, {0, 0, 0}, 0.0f); }, boxB({0, 0, 0}), false,
       true},
      {"SphereOfZeroScaleInside", scaledSphere({0, 0, 0}), boxB({0, 0, 0}), false, true},
  };
}

class ShapePairs : public testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<ShapePairCase> {
 protected:
  void Build() {
    a = GetParam().makeA(builder);
    b = GetParam().makeB(builder);
    // A becomes kinematic only after both makers have run; B is left without a body.
    PhysicsSceneBuilder::MakeKinematic(a);
  }
  PhysicsWorld& World() { return *PhysicsWorld::Of(E()); }

  testsupport::PhysicsEventLog log;
  PhysicsSceneBuilder builder{&log};
  Node* a = nullptr;
  Node* b = nullptr;
};

TEST_P(ShapePairs, TriggerEventsFollowExactOverlap) {
  Build();
  Step(0.02);
  const std::size_t expected = GetParam().overlap ? 1 : 0;
  EXPECT_EQ(log.Count(PhysicsEventKind::Begin, "A"), expected);
  EXPECT_EQ(log.Count(PhysicsEventKind::Begin, "B"), expected);
  Step(0.02);
  // One stay after two steps also shows that the step with the begin sends no stay.
  EXPECT_EQ(log.Count(PhysicsEventKind::Stay, "A"), expected);
  EXPECT_EQ(log.Count(PhysicsEventKind::End), 0u);
}

// A suite of its own, so that it can be instantiated with the narrower list from BoxCases.
class ShapePairQueries : public ShapePairs {};

TEST_P(ShapePairQueries, QueryBoxFollowsExactOverlap) {
  Build();
  const engine::Transform& t = b->GetTransform();
  // There is no step before the query. The fixed half size fits because each case with queryWithB
  // set builds B as an unscaled unit box; a B of another size would need its own half size here.
  const std::vector<Collider*> hits = World().QueryBox(t.Position(), {0.5f, 0.5f, 0.5f}, t.Rotation());
  // B's own collider fills the query box too, so the test searches for A instead of counting hits.
  const bool found = std::find(hits.begin(), hits.end(), a->GetComponent<Collider>()) != hits.end();
  EXPECT_EQ(found, GetParam().overlap);
}

std::vector<ShapePairCase> BoxCases() {
  std::vector<ShapePairCase> cases = Cases();
  std::erase_if(cases, [](const ShapePairCase& c) { return !c.queryWithB; });
  return cases;
}

// GoogleTest needs these names to be unique within a suite and free of spaces and punctuation.
std::string CaseName(const ::testing::TestParamInfo<ShapePairCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, ShapePairs, ::testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Table, ShapePairQueries, ::testing::ValuesIn(BoxCases()), CaseName);

}  // namespace
}  // namespace physics

// Nodes: component lookups through the hierarchy, removing components, and moving between parents.
#include "platform/engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;

using Nodes = enginetest::RecordedEngineTest;

// Checks how nodes treat their components as the hierarchy changes. Each test builds a small tree,
// attaches RecordingBehaviour components and then deactivates, destroys or reparents something.
// Lookups are compared by pointer, while life-cycle effects are read from the shared recorder
// after Step has run a frame. The tests that read hooks clear the recorder after a first step, so
// the creation and start hooks stay out of the expected lists.
TEST_F(Nodes, LookupsInChildrenAgreeOnWhatIsInactive) {
  // root > mid (inactive) > leaf; root > side
  Node* root = Node::Create("root");
  Node* mid = Node::Create("mid", &root->GetTransform());
  Node* leaf = Node::Create("leaf", &mid->GetTransform());
  Node* side = Node::Create("side", &root->GetTransform());
  auto* onMid = mid->AddComponent<RecordingBehaviour>(nullptr, "mid");
  auto* onLeaf = leaf->AddComponent<RecordingBehaviour>(nullptr, "leaf");
  auto* onSide = side->AddComponent<RecordingBehaviour>(nullptr, "side");
  mid->SetActive(false);
  Template* proto = Template::Define("EngineTest.Lookup", [](Node& r) {
    Node::Create("child", &r.GetTransform())->AddComponent<RecordingBehaviour>(nullptr, "template");
  });

  struct Case {
    const char* name;
    Node* from;
    bool includeInactive;
    std::vector<RecordingBehaviour*> all;
  };
  Node& protoRoot = proto->Root();
  auto* onTemplate = protoRoot.GetComponentInChildren<RecordingBehaviour>(true);
  // Lists are in depth-first order with a node before its children, so leaf comes before side. A
  // node counts as inactive when a parent is, even if its own flag is set, as with leaf under mid.
  // Template nodes count as active although they are only a prototype.
  const std::vector<Case> cases = {
      {"root, active only", root, false, {onSide}},
      {"root, inactive too", root, true, {onMid, onLeaf, onSide}},
      {"inactive node, active only", mid, false, {}},
      {"under an inactive parent, active only", leaf, false, {}},
      {"under an inactive parent, inactive too", leaf, true, {onLeaf}},
      {"template, active only", &protoRoot, false, {onTemplate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.from->GetComponentsInChildren<RecordingBehaviour>(c.includeInactive), c.all);
    // The single lookup must agree with the list: its first entry, or null when the list is empty.
    EXPECT_EQ(c.from->GetComponentInChildren<RecordingBehaviour>(c.includeInactive),
              c.all.empty() ? nullptr : c.all.front());
  }
  // The upward search starts at the node itself and finds a component there even though mid is
  // inactive.
  EXPECT_EQ(leaf->GetComponentInParent<RecordingBehaviour>(), onLeaf);
  EXPECT_EQ(side->GetComponentInParent<Transform>(), &side->GetTransform());
}

TEST_F(Nodes, DestroyingOneComponentLeavesTheNode) {
  Node* n = Node::Create("n");
  Ref<RecordingBehaviour> a = n->AddComponent<RecordingBehaviour>(&rec, "A");
  n->AddComponent<RecordingBehaviour>(&rec, "B");
  Step(0.02);
  rec.Clear();

  Destroy(a.Get());
  Step(0.02);

  EXPECT_FALSE(a);
  EXPECT_FALSE(n->IsDestroyed());
  ASSERT_EQ(n->GetComponents<RecordingBehaviour>().size(), 1u);
  EXPECT_EQ(n->GetComponent<RecordingBehaviour>()->Who(), "B");
  EXPECT_EQ(rec.Of("A"), (std::vector<std::string>{"Di", "De"}));  // queued: no more frame hooks
  // B already had its start hook in the first step, so only the three frame hooks appear.
  EXPECT_EQ(rec.Of("B"), (std::vector<std::string>{"Ph", "Fr", "Af"}));
}

TEST_F(Nodes, MovingUnderAnInactiveParentDisablesAndBackEnables) {
  Node* off = Node::Create("off");
  off->SetActive(false);
  Node* on = Node::Create("on");
  Node* n = Node::Create("n", &on->GetTransform());
  n->AddComponent<RecordingBehaviour>(&rec, "T");
  Step(0.02);
  rec.Clear();

  n->GetTransform().SetParent(&off->GetTransform());
  EXPECT_FALSE(n->ActiveInHierarchy());
  Step(0.02);
  n->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(n->ActiveInHierarchy());
  EXPECT_EQ(n->GetScene(), on->GetScene());
  Step(0.02);

  // The frame number rises at the start of each Step, so a change made between steps carries the
  // number of the step before. The step taken under the inactive parent records nothing, and
  // enabling again does not repeat the start hook.
  EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"1: T.Di", "2: T.En", "3: T.Ph", "3: T.Fr", "3: T.Af"}));
}

}  // namespace
}  // namespace engine

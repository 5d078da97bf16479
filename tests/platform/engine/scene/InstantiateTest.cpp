// Copies of templates and nodes: where their Refs point, what is notified, and where they are placed.
#include "platform/engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "tests/platform/engine/math/MathExpect.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;

// Builds a template whose root holds Refs into its own tree and out of it, then checks copies made
// by the forms of Instantiate. Refs to something inside the template must point to the counterpart
// in the copy, while Refs to an asset or a scene node stay shared. The fixture makes the asset and
// the outside node first and defines the template from them. The recorder shows which hooks a copy
// receives and that the template itself receives none.
class Swatch : public Cloneable<Swatch, DataAsset> {
 public:
  int value = 0;
};

// Has no engine base class, so a Ref to it reaches a component through an interface.
class IPingable {
 public:
  virtual ~IPingable() = default;
  virtual int Ping() const = 0;
};

// As the interface is a second base, its part of the object may lie at another address than the
// component. A copied Ref must therefore be converted for the new object and can't just take over
// the component's address.
class Pinger : public Cloneable<Pinger, Behaviour>, public IPingable {
 public:
  int Ping() const override { return 7; }
};

// The template root's behaviour: Refs into its own template and out of it.
class Holder : public Cloneable<Holder, RecordingBehaviour> {
 public:
  using Cloneable::Cloneable;
  Ref<Node> child;
  Ref<Holder> self;
  // Puts Refs inside a container, which have to be redirected one by one just like the single
  // fields.
  std::vector<Ref<Component>> own;
  Ref<IPingable> ping;
  // This asset and the scene node below lie outside the template, so copies must share them.
  Ref<Swatch> asset;
  Ref<Node> sceneNode;
};

class Instantiating : public enginetest::RecordedEngineTest {
 protected:
  Instantiating() {
    // The asset and the outside node must exist before the template is defined, because its
    // callback stores both in the holder.
    swatch = DataAsset::Create<Swatch>();
    outside = Node::Create("outside");
    proto = Template::Define("EngineTest.Proto", [this](Node& root) {
      auto* h = root.AddComponent<Holder>(&rec, "R");
      Node* child = Node::Create("child", &root.GetTransform());
      child->AddComponent<RecordingBehaviour>(&rec, "C");
      Node* off = Node::Create("off", &root.GetTransform());
      // Switched off before its component is added, so O gets no hooks in a copy until someone
      // activates the node.
      off->SetActive(false);
      off->AddComponent<RecordingBehaviour>(&rec, "O");
      auto* pinger = root.AddComponent<Pinger>();
      h->child = child;
      h->self = h;
      h->own = {&root.GetTransform(), h, pinger};
      h->ping = static_cast<IPingable*>(pinger);
      h->asset = swatch;
      h->sceneNode = outside;
      // A position other than zero lets a test tell whether a copy kept the template's placement.
      root.GetTransform().SetLocalPosition({1.0f, 1.0f, 1.0f});
    });
  }

  // Uses the result of Find without a check, so the name must exist below the node.
  static Node& ChildOf(Node& n, const std::string& name) { return n.GetTransform().Find(name)->GetNode(); }

  // Every internal Ref of the holder points into `root`; the outside ones are shared.
  void ExpectPointsInto(const Holder& h, Node& root) {
    EXPECT_EQ(h.child.Get(), &ChildOf(root, "child"));
    EXPECT_EQ(h.self.Get(), root.GetComponent<Holder>());
    // Guards the indexing that follows. A failed ASSERT leaves this helper, not the test that
    // called it.
    ASSERT_EQ(h.own.size(), 3u);
    EXPECT_EQ(h.own[0].Get(), &root.GetTransform());
    EXPECT_EQ(h.own[1].Get(), root.GetComponent<Holder>());
    EXPECT_EQ(h.own[2].Get(), root.GetComponent<Pinger>());
    EXPECT_EQ(h.ping.Get(), static_cast<IPingable*>(root.GetComponent<Pinger>()));
    EXPECT_EQ(h.asset.Get(), swatch);
    EXPECT_EQ(h.sceneNode.Get(), outside);
  }

  Swatch* swatch = nullptr;
  Node* outside = nullptr;
  Template* proto = nullptr;
};

TEST_F(Instantiating, CopiesPointIntoThemselvesAndAreNotifiedInPreOrder) {
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(rec.Lines().empty()) << "the prototype was notified: " << rec.Dump();

  Node* copy1 = Instantiate(*proto);
  // The root's part comes before the child's, with both hooks of R ahead of those of C. O is
  // missing because its node is inactive.
  EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"0: R.Cr", "0: R.En", "0: C.Cr", "0: C.En"}));
  rec.Clear();
  Node* copy2 = Instantiate(*proto);
  EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"0: R.Cr", "0: R.En", "0: C.Cr", "0: C.En"}));

  ExpectPointsInto(*copy1->GetComponent<Holder>(), *copy1);
  ExpectPointsInto(*copy2->GetComponent<Holder>(), *copy2);
  // The template's own Refs must still point into the template after two copies were made from it.
  ExpectPointsInto(*proto->Root().GetComponent<Holder>(), proto->Root());
  EXPECT_EQ(copy1->GetComponent<Holder>()->ping->Ping(), 7);
  EXPECT_EQ(copy1->GetScene(), SceneManager::Active());
  EXPECT_EQ(proto->Root().GetScene(), nullptr);
  EXPECT_FALSE(proto->Root().ActiveInHierarchy());
  EXPECT_FALSE(proto->Root().GetComponent<Holder>()->IsActiveAndEnabled());

  // The inactive child is notified only when it is activated.
  rec.Clear();
  ChildOf(*copy1, "off").SetActive(true);
  EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"0: O.Cr", "0: O.En"}));

  // These Refs are held outside the copy, so they remain readable after it is destroyed and can be
  // checked for null.
  Ref<Holder> h1 = copy1->GetComponent<Holder>();
  Ref<Node> child1 = h1->child;
  Ref<IPingable> ping1 = h1->ping;
  Destroy(copy1);
  // Destroy is queued, so it takes a frame for the copy to disappear.
  Step(0.02);

  EXPECT_FALSE(h1);
  EXPECT_FALSE(child1);
  EXPECT_FALSE(ping1);
  ExpectPointsInto(*copy2->GetComponent<Holder>(), *copy2);
  ExpectPointsInto(*proto->Root().GetComponent<Holder>(), proto->Root());
  EXPECT_TRUE(rec.Lines().back().find("De") != std::string::npos);
  EXPECT_FALSE(proto->Root().GetComponent<Holder>()->HasStarted());
}

TEST_F(Instantiating, PlacementAndComponentForm) {
  Node* parent = Node::Create("parent");
  // The parent is moved, turned and scaled, so that world and local placement differ and a mix-up
  // of the two shows.
  parent->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  parent->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
  parent->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
  const Vec3 where{5.0f, -1.0f, 2.0f};
  const Quat how = Quat::Euler(30.0f, 0.0f, 0.0f);

  // `where` and `how` are world values even with a parent: the copy lands on them in spite of the
  // parent's transform.
  Node* placed = Instantiate(proto->Root(), where, how, &parent->GetTransform());
  EXPECT_EQ(placed->Parent(), parent);
  EXPECT_TRUE(test::Near(placed->GetTransform().Position(), where, 1e-4f));
  EXPECT_TRUE(test::SameRotation(placed->GetTransform().Rotation(), how));

  // Given a component, Instantiate copies its whole node and returns the matching component of the
  // copy. The Ref check confirms that the child and the other components came along.
  Holder* holder = Instantiate(*proto->Root().GetComponent<Holder>(), where, how);
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder, proto->Root().GetComponent<Holder>());
  EXPECT_EQ(holder->GetNode().Parent(), nullptr);
  EXPECT_EQ(holder->GetNode().GetScene(), SceneManager::Active());
  ExpectPointsInto(*holder, holder->GetNode());
  EXPECT_TRUE(test::Near(holder->GetTransform().Position(), where, 1e-4f));

  // Without a placement the template's local position is kept under the new parent. In world space
  // the y value becomes 2 + 2 x 1 = 4.
  Node* kept = Instantiate(*proto, &parent->GetTransform());
  EXPECT_TRUE(test::Near(kept->GetTransform().LocalPosition(), {1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(test::Near(kept->GetTransform().Position(), parent->GetTransform().TransformPoint({1.0f, 1.0f, 1.0f})));
}

TEST_F(Instantiating, InactiveRootGivesAnInactiveUnnotifiedCopy) {
  // Changes the template itself, so the copy takes over the inactive state.
  proto->Root().SetActive(false);
  rec.Clear();

  Node* copy = Instantiate(*proto);

  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_FALSE(copy->ActiveInHierarchy());
  EXPECT_TRUE(rec.Lines().empty()) << rec.Dump();
  Step(0.02);
  EXPECT_TRUE(rec.Lines().empty()) << rec.Dump();

  copy->SetActive(true);
  // Creation hooks that were held back arrive with the activation, after one frame has run. O
  // stays silent because its own node is still off.
  EXPECT_EQ(rec.Frame(1), (std::vector<std::string>{"R.Cr", "R.En", "C.Cr", "C.En"}));
  EXPECT_FALSE(proto->Root().ActiveSelf());
}

}  // namespace
}  // namespace engine

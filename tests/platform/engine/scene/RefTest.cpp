// Ref<T>: null after destruction, errors on dead access, identity comparison, interface types.
#include "platform/engine/core/Ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;

// Pins down what a Ref does while its object lives and after it is destroyed. Components are
// created on a node, held through several Refs of the same, base or interface type, and then
// destroyed, either queued until the next Step or at once. Afterwards the Refs must read as null,
// yet still know which object they referred to and throw an Error on access.
class IScorer {
 public:
  virtual ~IScorer() = default;
  virtual int Score() const = 0;
};

class Scorer : public Cloneable<Scorer, Behaviour>, public IScorer {
 public:
  int Score() const override { return 3; }
};

using Refs = enginetest::RecordedEngineTest;

TEST_F(Refs, NullAfterDestroyAndDeadAccessThrowsNamingTheType) {
  Node* n = Node::Create("n");
  Ref<RecordingBehaviour> b = n->AddComponent<RecordingBehaviour>(nullptr, "B");
  Ref<Component> asBase = b;
  Ref<RecordingBehaviour> never;

  Destroy(n);
  // Destroy only queues the node, so the Ref stays valid until the next Step.
  EXPECT_TRUE(b) << "gone before the destroy pass";
  Step(0.02);

  EXPECT_FALSE(b);
  EXPECT_TRUE(b == nullptr);
  EXPECT_EQ(b.Get(), nullptr);
  EXPECT_FALSE(asBase);
  try {
    (void)b->Who();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("RecordingBehaviour"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("destroyed"));
  }
  // A Ref that was never assigned throws too, and its message still names the type.
  try {
    (void)never->Who();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("RecordingBehaviour"));
  }
  EXPECT_THROW((void)*asBase, Error);
}

TEST_F(Refs, EqualityIsIdentity) {
  Node* n = Node::Create("n");
  // Both components carry the same name, so only identity can tell them apart.
  auto* x = n->AddComponent<RecordingBehaviour>(nullptr, "X");
  auto* y = n->AddComponent<RecordingBehaviour>(nullptr, "X");
  Ref<RecordingBehaviour> x1 = x;
  Ref<RecordingBehaviour> x2 = x;
  Ref<RecordingBehaviour> y1 = y;
  Ref<Component> xBase = x;

  EXPECT_TRUE(x1 == x2);
  EXPECT_FALSE(x1 == y1);
  EXPECT_TRUE(xBase == x1);
  EXPECT_TRUE(x1 == x);
  EXPECT_FALSE(x1 == y);
  std::unordered_set<Ref<RecordingBehaviour>> set{x1, x2, y1};
  // x1 and x2 must hash alike as well as compare equal, which leaves two entries from three.
  EXPECT_EQ(set.size(), 2u);

  DestroyImmediate(x);
  // Dead Refs to one object stay equal to each other while also comparing equal to null, so
  // destruction does not change their identity.
  EXPECT_TRUE(x1 == x2) << "the same object still";
  EXPECT_TRUE(x1 == nullptr);
  EXPECT_FALSE(y1 == nullptr);
}

TEST_F(Refs, RefToAnInterfaceType) {
  Node* n = Node::Create("n");
  Scorer* s = n->AddComponent<Scorer>();
  // IScorer has no engine base, so this Ref is made from a pointer that says nothing of Component.
  Ref<IScorer> r = static_cast<IScorer*>(s);
  Ref<IScorer> copy = r;

  EXPECT_EQ(r->Score(), 3);
  EXPECT_TRUE(r == copy);
  EXPECT_EQ(r.Get(), static_cast<IScorer*>(s));
  EXPECT_EQ(RefCast<Scorer>(Ref<Component>(s)).Get(), s);

  Destroy(n);
  Step(0.02);
  EXPECT_FALSE(r);
  EXPECT_FALSE(copy);
  try {
    (void)r->Score();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    // The message names the type the Ref was declared with, not the concrete Scorer.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("IScorer"));
  }
}

}  // namespace
}  // namespace engine

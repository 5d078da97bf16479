// Transform hierarchy maths and operations, and the rectangle values of RectTransform.
#include "platform/engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "tests/platform/engine/math/MathExpect.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

using test::Near;

// Checks transform arithmetic, reparenting, path lookup, sibling order and rectangle offsets. The
// fixture gives most tests a root parent; the first test relies on its offset, quarter turn about
// Y and doubled scale, so that a step left out or applied in the wrong order shows in the result.
// The other tests use it only as a place to hang children, and the rectangle test does not need
// it.
class Transforms : public testsupport::HeadlessEngineTest {
 protected:
  Transforms() {
    parent = &Node::Create("parent")->GetTransform();
    parent->SetPosition({1.0f, 2.0f, 3.0f});
    parent->SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent->SetLocalScale({2.0f, 2.0f, 2.0f});
  }
  Transform* parent = nullptr;
};

TEST_F(Transforms, PointsThroughAParentAndReparentingKeepsTheWorldPlacement) {
  // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), the turn
  // about Y makes it (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
  EXPECT_TRUE(Near(parent->TransformPoint({1.0f, 0.0f, 0.0f}), {1.0f, 2.0f, 1.0f}, 1e-5f));
  EXPECT_TRUE(Near(parent->InverseTransformPoint({1.0f, 2.0f, 1.0f}), {1.0f, 0.0f, 0.0f}, 1e-5f));

  Transform& child = Node::Create("child")->GetTransform();
  child.SetPosition({1.0f, 2.0f, 1.0f});
  // With true the world placement is kept and the local values are recomputed. The local scale
  // becomes 0.5 to cancel the parent's 2, and the local rotation undoes the quarter turn.
  child.SetParent(parent, true);

  EXPECT_EQ(child.Parent(), parent);
  EXPECT_TRUE(Near(child.LocalPosition(), {1.0f, 0.0f, 0.0f}, 1e-5f));
  EXPECT_TRUE(Near(child.Position(), {1.0f, 2.0f, 1.0f}, 1e-5f));
  EXPECT_TRUE(Near(child.LocalScale(), {0.5f, 0.5f, 0.5f}, 1e-6f));
  EXPECT_TRUE(test::SameRotation(child.Rotation(), Quat::Identity()));

  // Without keeping the world placement the local values stay.
  Transform& other = Node::Create("other")->GetTransform();
  other.SetLocalPosition({1.0f, 0.0f, 0.0f});
  other.SetParent(parent, false);
  EXPECT_TRUE(Near(other.LocalPosition(), {1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(other.Position(), {1.0f, 2.0f, 1.0f}, 1e-5f));
}

TEST_F(Transforms, ParentingIntoItsOwnSubtreeIsRefused) {
  ExpectError("Cannot make");
  Transform& child = Node::Create("child", parent)->GetTransform();
  Transform& grandchild = Node::Create("grandchild", &child)->GetTransform();

  // Either call would close a loop in the hierarchy. Each logs one error and leaves all parent
  // links as they were.
  parent->SetParent(&grandchild);
  parent->SetParent(parent);

  EXPECT_EQ(ErrorCount("Cannot make"), 2u);
  EXPECT_EQ(parent->Parent(), nullptr);
  EXPECT_EQ(grandchild.Parent(), &child);
  EXPECT_EQ(child.Parent(), parent);
}

TEST_F(Transforms, FindTakesTheFirstChildOfEachNameInactiveIncluded) {
  Node* a1 = Node::Create("a", parent);
  Node* a2 = Node::Create("a", parent);
  a1->SetActive(false);
  Node* b1 = Node::Create("b", &a1->GetTransform());
  Node::Create("b", &a2->GetTransform());
  Node* c = Node::Create("c", &b1->GetTransform());

  EXPECT_EQ(parent->Find("a/b/c"), &c->GetTransform());
  EXPECT_EQ(parent->Find("a"), &a1->GetTransform());
  EXPECT_EQ(parent->Find("a/x"), nullptr);
  // Only the first "a" is searched.
  Node::Create("d", &a2->GetTransform());
  // The search does not go back to try the second "a", although that one does have a child "d".
  EXPECT_EQ(parent->Find("a/d"), nullptr);
}

TEST_F(Transforms, SiblingIndexClamps) {
  Node* first = Node::Create("first", parent);
  Node* second = Node::Create("second", parent);
  Node* third = Node::Create("third", parent);

  struct Case {
    Node* node;
    int index;
    std::vector<Node*> order;
  };
  // The cases run in sequence, each starting from the order the one before left behind. An index
  // of 99 clamps to the last place and -5 to the first. The index is the final position after the
  // move: second goes from place 2 to 1 and pushes third back.
  const std::vector<Case> cases = {
      {first, 99, {second, third, first}},
      {first, -5, {first, second, third}},
      {third, 1, {first, third, second}},
      {second, 1, {first, second, third}},
  };
  for (const Case& c : cases) {
    c.node->GetTransform().SetSiblingIndex(c.index);
    std::vector<Node*> order;
    for (const auto& n : parent->GetNode().Children()) order.push_back(n.get());
    EXPECT_EQ(order, c.order) << c.node->Name() << " to " << c.index;
    EXPECT_EQ(c.node->GetTransform().GetSiblingIndex(),
              std::find(c.order.begin(), c.order.end(), c.node) - c.order.begin());
  }
  first->GetTransform().SetAsLastSibling();
  EXPECT_EQ(first->GetTransform().GetSiblingIndex(), 2);
  first->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(first->GetTransform().GetSiblingIndex(), 0);
}

TEST_F(Transforms, RectOffsetsFollowAnchoredPositionSizeAndPivot) {
  RectTransform* rect = Node::CreateUI("panel")->GetRectTransform();
  ASSERT_NE(rect, nullptr);
  rect->SetAnchoredPosition({10.0f, 20.0f});
  rect->sizeDelta = {100.0f, 50.0f};
  rect->pivot = {0.5f, 0.5f};

  // The minimum is the anchored position less pivot times size: 10 - 0.5 * 100 = -40 and 20 - 0.5
  // * 50 = -5. Adding the size gives the maximum, (60, 45).
  EXPECT_TRUE(Near(rect->OffsetMin(), {-40.0f, -5.0f}));
  EXPECT_TRUE(Near(rect->OffsetMax(), {60.0f, 45.0f}));

  // Moving one corner keeps the opposite one fixed, so size and position both change. The width
  // becomes 60 - (-30) = 90, and the anchored x becomes -30 + 0.5 * 90 = 15.
  rect->SetOffsetMin({-30.0f, -5.0f});
  EXPECT_TRUE(Near(rect->sizeDelta, {90.0f, 50.0f}));
  EXPECT_TRUE(Near(rect->AnchoredPosition(), {15.0f, 20.0f}));
  EXPECT_TRUE(Near(rect->OffsetMax(), {60.0f, 45.0f}));

  rect->SetOffsetMax({70.0f, 55.0f});
  // The minimum stays at (-30, -5), so the size is 70 + 30 = 100 by 55 + 5 = 60.
  EXPECT_TRUE(Near(rect->sizeDelta, {100.0f, 60.0f}));
  EXPECT_TRUE(Near(rect->OffsetMin(), {-30.0f, -5.0f}));
}

}  // namespace
}  // namespace engine

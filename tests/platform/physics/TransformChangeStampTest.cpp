// The transforms' change stamp and journal that the physics sync relies on.
#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/TransformChanges.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

// Tests two ways to notice that a transform changed. The stamp is polled: a reader keeps the old
// value and compares. The journal is drained: Take hands out the changed transforms that are
// watched or lie above a watched one, and starts afresh.
class TransformChangeStamps : public testsupport::HeadlessEngineTest {};

TEST_F(TransformChangeStamps, AWriteToTheNodeOrAnAncestorChangesTheStamp) {
  Node* root = Node::Create("root");
  Node* child = Node::Create("child", &root->GetTransform());
  Node* other = Node::Create("other");
  const std::uint64_t before = child->GetTransform().WorldChangeStamp();
  // A write to an unrelated node must leave the stamp alone, or comparing stamps would report
  // false changes.
  other->GetTransform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(child->GetTransform().WorldChangeStamp(), before);
  root->GetTransform().SetLocalScale({2, 2, 2});
  const std::uint64_t scaled = child->GetTransform().WorldChangeStamp();
  EXPECT_NE(scaled, before);
  child->GetTransform().SetParent(&other->GetTransform());
  EXPECT_NE(child->GetTransform().WorldChangeStamp(), scaled);
}

TEST_F(TransformChangeStamps, OnlyWatchedTransformsAndTheirAncestorsAreJournaled) {
  TransformChanges& journal = TransformChanges::Of(E());
  // Empties the journal, so that later counts cover this test's writes only.
  journal.Take();
  Node* root = Node::Create("root");
  Node* watched = Node::Create("watched", &root->GetTransform());
  Node* quiet = Node::Create("quiet");
  TransformChanges::Watch(watched->GetTransform());
  quiet->GetTransform().SetLocalPosition({1, 0, 0});
  root->GetTransform().SetLocalPosition({1, 0, 0});
  root->GetTransform().SetLocalPosition({2, 0, 0});
  // A layer change is journaled too; it is the only write made to the watched node itself.
  watched->SetLayer(5);
  const std::vector<Ref<Transform>> taken = journal.Take();
  ASSERT_EQ(taken.size(), 2u);  // once each until the next Take
  EXPECT_EQ(taken[0].Get(), &root->GetTransform());
  EXPECT_EQ(taken[1].Get(), &watched->GetTransform());
  EXPECT_TRUE(journal.Take().empty());
  root->GetTransform().SetLocalPosition({3, 0, 0});
  // Only root is listed, although watched moves with it, so a reader must carry the change down to
  // the children.
  EXPECT_EQ(journal.Take().size(), 1u);
}

}  // namespace
}  // namespace engine

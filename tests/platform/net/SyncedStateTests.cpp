// Synchronised members on one peer: when a set marks, the recorded list changes, the checks of the
// declarations and of the function tables.
#include <gtest/gtest.h>

#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/net/object/NetFunctionTable.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/NetItemShape.h"
#include "tests/support/NetTestManager.h"

namespace {

using testsupport::NetItemShape;

// Both members claim bit 3. The clash is found when the component is added to a node, before
// anything is spawned.
class TwiceBit : public engine::Cloneable<TwiceBit, net::NetBehaviour> {
 public:
  net::Synced<std::int32_t, 3> a{this};
  net::Synced<bool, 3> b{this};
};

// Supplies a valid member function for the table entries below. Body is never called by these
// tests.
class TwoCommands : public engine::Cloneable<TwoCommands, net::NetBehaviour> {
 public:
  void Body() {}
};

// Runs the members in a headless engine with no second peer. SetUp creates a manager but starts no
// host, so each test decides whether a server is active.
class SyncedState : public testsupport::HeadlessEngineTest {
 protected:
  void SetUp() override {
    manager_ = engine::Node::Create("Manager")->AddComponent<testsupport::NetTestManager>();
    template_ = engine::Template::Define("SyncedItem", [](engine::Node& root) {
      root.AddComponent<net::NetIdentity>()->assetId = 5;
      root.AddComponent<NetItemShape>();
    });
  }
  // Each call gives a new object that is not spawned yet.
  NetItemShape& Make() { return *engine::Instantiate(template_->Root())->GetComponent<NetItemShape>(); }
  net::NetServer& Server() { return net::NetWorld::Of(E()).Server(); }
  // The bytes of the list changes recorded so far, as they would be written for a receiver.
  std::vector<std::uint8_t> Changes(NetItemShape& item) {
    net::NetWriter w;
    item.numbers.WriteChanges(w);
    return std::vector<std::uint8_t>(w.Data().begin(), w.Data().end());
  }

  testsupport::NetTestManager* manager_ = nullptr;
  engine::Template* template_ = nullptr;
};

TEST_F(SyncedState, OnlyASpawnedServerObjectMarksAndRecords) {
  manager_->StartHost();
  NetItemShape& item = Make();
  // Before the spawn the sets store their values but mark nothing. Even after Spawn nothing is
  // pending, so a fresh object starts without changes to send.
  item.value = 4;
  item.numbers.Add(1);
  EXPECT_FALSE(item.HasPendingState());
  ASSERT_TRUE(Server().Spawn(item.GetNode()));
  EXPECT_FALSE(item.HasPendingState());
  item.value = 5;
  item.numbers.Add(2);
  // value has bit 0, hence 1. The added number does not show in this mask, as the list reports its
  // records through HasChanges.
  EXPECT_EQ(item.DirtyMask(), 1u);
  EXPECT_TRUE(item.numbers.HasChanges());
  // Unspawning drops what was pending. The set after it still stores the 6, but no longer marks
  // it.
  Server().UnSpawn(item.GetNode());
  EXPECT_FALSE(item.HasPendingState());
  item.value = 6;
  EXPECT_EQ(item.DirtyMask(), 0u);
  EXPECT_EQ(item.value.Get(), 6);
}

TEST_F(SyncedState, ManyRecordsBecomeAClearAndTheItems) {
  manager_->StartHost();
  NetItemShape& item = Make();
  ASSERT_TRUE(Server().Spawn(item.GetNode()));
  item.numbers.Add(1);
  item.numbers.Add(2);
  // Forgets the two adds, so that just the four sets below are recorded against the list {1, 2}.
  item.ClearPendingState();
  for (int i = 0; i < 4; ++i) item.numbers.Set(0, 10 + i);
  NetItemShape& receiver = Make();
  // The receiver starts with the same {1, 2}. If the clear were not applied, it would end with {1,
  // 2, 13, 2}.
  receiver.numbers.Add(1);
  receiver.numbers.Add(2);
  const auto changes = Changes(item);
  // 15 bytes: 4 for the count, 1 for the clear, and 5 for each add, made up of one byte for the
  // operation and four for the number.
  EXPECT_EQ(changes.size(), 4u + 1u + 2u * 5u);  // count, clear, two adds
  net::NetReader r(changes);
  ASSERT_TRUE(receiver.numbers.ReadStaged(r, false));
  receiver.numbers.CommitStaged();
  EXPECT_EQ(receiver.numbers.Items(), (std::vector<std::int32_t>{13, 2}));
}

TEST_F(SyncedState, LocalMisuseOfAListThrows) {
  NetItemShape& item = Make();
  EXPECT_THROW(item.numbers.Set(0, 1), engine::Error);
  EXPECT_THROW(item.numbers.RemoveAt(0), engine::Error);
  // The list is empty, so index 0 would be a valid place to insert and 1 is already past the end.
  EXPECT_THROW(item.numbers.Insert(1, 1), engine::Error);
  // Filling the list to exactly maxListSize is allowed. The next add is the first to throw.
  for (std::size_t i = 0; i < net::SyncedListBase::maxListSize; ++i) item.numbers.Add(0);
  EXPECT_THROW(item.numbers.Add(0), engine::Error);
}

TEST_F(SyncedState, ABitUsedTwiceThrows) {
  engine::Node* node = engine::Node::Create("twice");
  EXPECT_THROW(node->AddComponent<TwiceBit>(), engine::Error);
}

TEST(NetFunctionTable, TwoFunctionsWithOneIdThrow) {
  // A command and a remote call share one set of ids within a table, so the same name clashes even
  // though the kinds differ.
  EXPECT_THROW(net::NetFunctionTable(u"X", {net::Command(u"CmdA", &TwoCommands::Body),
                                             net::Remote(u"CmdA", &TwoCommands::Body)}),
               engine::Error);
  EXPECT_NO_THROW(net::NetFunctionTable(u"X", {net::Command(u"CmdA", &TwoCommands::Body),
                                                net::Remote(u"RpcA", &TwoCommands::Body)}));
}

}  // namespace

// Leaving and stopping: a guest that stops, a host that stops, and a restart.
#include <gtest/gtest.h>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetSessionTest.h"

namespace {

using testsupport::NetSessionTest;
using testsupport::NetTestSession;

// Looks in the server's objects on a peer that hosts and in the client's on a guest. An unknown id
// gives an empty Ref. A Ref also turns false once its node is destroyed, so the tests take it
// while the object lives and ask it again later.
engine::Ref<engine::Node> NodeOf(testsupport::NetTestPeer& peer, std::uint32_t id) {
  net::NetIdentity* o = peer.Server().Active() ? peer.Server().FindObject(id) : peer.Client().FindObject(id);
  return o != nullptr ? engine::Ref<engine::Node>(&o->GetNode()) : engine::Ref<engine::Node>();
}

using NetSessionDisconnect = NetSessionTest;

TEST_P(NetSessionDisconnect, AGuestThatStopsLeavesNothingBehind) {
  NetTestSession session(GetParam(), 3);
  for (int p = 0; p < 3; ++p) session.Peer(p).RegisterItemTemplate();
  ASSERT_TRUE(session.Form());
  const std::uint32_t p1 = session.SpawnPlayer(1);
  const std::uint32_t p2 = session.SpawnPlayer(2);
  const std::uint32_t owned = session.SpawnItem(2);
  // The Refs below must start out valid, or the later checks that they are empty would pass
  // without any object having gone.
  for (auto id : {p1, p2, owned}) ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  auto hostP2 = NodeOf(session.Host(), p2);
  auto hostOwned = NodeOf(session.Host(), owned);
  auto guest1P2 = NodeOf(session.Guest(1), p2);
  auto guest2P1 = NodeOf(session.Guest(2), p1);
  // Drops the slots from forming, so that the comparison below sees what the leaving caused and
  // nothing else.
  session.Host().Manager().ClearSlots();

  session.Guest(2).Do([&] { session.Guest(2).Manager().StopClient(); });
  // Checked before any further step: the guest's own stop is complete when StopClient returns and
  // does not wait for the host.
  EXPECT_EQ(session.Guest(2).Client().LastDisconnectReason(), net::DisconnectReason::LocalStop);
  EXPECT_EQ(session.Guest(2).Manager().slots.back(), "OnStopClient");
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Server().ConnectionCount() == 2; }));
  // Two more frames before the list is compared, so that a second disconnect slot for the same
  // guest would show. The count in the slot is 3 connections less the leaver.
  session.Step(2);
  EXPECT_EQ(session.Host().Manager().slots, (std::vector<std::string>{"OnServerDisconnect 2 count=2"}));
  // Both the leaver's player and the item it owned are destroyed on the host, and the other guest
  // then loses its copies too. Player 1 stays, as the last line checks.
  EXPECT_FALSE(hostP2);
  EXPECT_FALSE(hostOwned);
  ASSERT_TRUE(session.StepUntil([&] { return !guest1P2; }));
  EXPECT_TRUE(session.Guest(1).Client().FindObject(owned) == nullptr);
  // The leaver's own copies went with its session.
  EXPECT_FALSE(guest2P1);
  EXPECT_TRUE(session.Guest(2).Client().SpawnedObjects().empty());
  EXPECT_TRUE(NodeOf(session.Guest(1), p1));
}

// Items come from a pool here and players do not, so one stop shows both ways an object can end:
// players are destroyed, items are handed back.
TEST_P(NetSessionDisconnect, WhenTheHostStopsEveryCopyGoesAndARestartCountsFromOne) {
  NetTestSession session(GetParam(), 3);
  for (int p = 0; p < 3; ++p) session.Peer(p).UseItemPool();
  ASSERT_TRUE(session.Form());
  const std::uint32_t p1 = session.SpawnPlayer(1);
  const std::uint32_t item = session.SpawnItem();
  for (auto id : {p1, item}) ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  auto hostPlayer = NodeOf(session.Host(), p1);
  auto hostItem = NodeOf(session.Host(), item);
  auto guestPlayer = NodeOf(session.Guest(1), p1);
  auto guestItem = NodeOf(session.Guest(2), item);
  session.Host().Manager().ClearSlots();

  // The host's client side ends first and the server last, all within this one call.
  session.Host().Do([&] { session.Host().Manager().StopHost(); });
  EXPECT_EQ(session.Host().Manager().slots,
            (std::vector<std::string>{"OnClientDisconnect LocalStop", "OnStopClient", "OnStopServer"}));
  EXPECT_FALSE(session.Host().Server().Active());
  EXPECT_EQ(session.Host().PoolReturned(), 1);
  ASSERT_TRUE(session.StepUntil([&] { return !session.Guest(1).Client().Active() && !session.Guest(2).Client().Active(); }));
  for (int g = 1; g <= 2; ++g) {
    const auto reason = session.Guest(g).Client().LastDisconnectReason();
    // Either reason is right, as the test runs over several transports: the guest may be told of
    // the close or just find the link gone.
    EXPECT_TRUE(reason == net::DisconnectReason::ClosedByServer || reason == net::DisconnectReason::Lost)
        << net::DisconnectReasonName(reason);
    EXPECT_EQ(session.Guest(g).PoolReturned(), 1) << g;
  }
  session.Step(2);
  EXPECT_FALSE(hostPlayer);
  // A pooled node survives the session. On the guest it must also be inactive, or a returned item
  // would remain visible in the scene.
  EXPECT_TRUE(hostItem);
  EXPECT_FALSE(guestPlayer);
  EXPECT_TRUE(guestItem);
  EXPECT_FALSE(guestItem->ActiveSelf());

  // A new session: conn0 again, ids from 1.
  session.Host().Manager().ClearSlots();
  session.StartHost();
  session.Step();
  // Names without their details. One Step is again enough for the host's own client to connect, as
  // in a first session.
  EXPECT_EQ(session.Host().Manager().SlotNames(),
            (std::vector<std::string>{"OnStartServer", "OnStartClient", "OnServerConnect", "OnClientConnect"}));
  ASSERT_NE(session.Host().Server().LocalConnection(), nullptr);
  session.StartGuest(1);
  // Both ends are awaited, since the guest and the host each keep their own state of the
  // connection.
  ASSERT_TRUE(session.StepUntil(
      [&] { return session.Guest(1).Client().IsReady() && session.Host().Server().ConnectionCount() == 2; }));
  // The first session had already given out ids to a player and an item; getting 1 here shows that
  // the counter started over.
  EXPECT_EQ(session.SpawnPlayer(1), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, NetSessionDisconnect, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

}  // namespace

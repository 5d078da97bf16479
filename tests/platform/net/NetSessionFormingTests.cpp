// A host with its own client and two guests: the slots, in order, on every peer; connection counts;
// broadcasts and targeted sends; refusal at the maximum.
#include <gtest/gtest.h>

#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "tests/support/NetTestPing.h"
#include "tests/support/NetTestSession.h"

namespace {

using testsupport::NetTestPing;
using testsupport::NetTestSession;
using testsupport::NetTransportKind;

// Holds no state: each test builds its own session on the transport kind given as the parameter.
class NetSessionForming : public ::testing::TestWithParam<NetTransportKind> {};

TEST_P(NetSessionForming, SlotsRunInOrderOnEveryPeer) {
  NetTestSession session(GetParam(), 3);
  session.StartHost();
  // Inside the StartHost call: server start, then the client start (connecting).
  EXPECT_EQ(session.Host().Manager().slots, (std::vector<std::string>{"OnStartServer", "OnStartClient connecting"}));
  EXPECT_TRUE(session.Host().Server().Active());
  // The server is active at once, but even the host's own client is not counted until the next
  // Step, when OnServerConnect reports count=1.
  EXPECT_EQ(session.Host().Server().ConnectionCount(), 0);
  session.Step();
  EXPECT_EQ(session.Host().Manager().slots,
            (std::vector<std::string>{"OnStartServer", "OnStartClient connecting", "OnServerConnect 0 count=1",
                                      "OnClientConnect 0"}));
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));

  // Guests join one at a time, each waited for on both sides before the next starts. This fixes
  // the connection ids, so the host's last two slots can be compared word for word.
  for (int g = 1; g <= 2; ++g) {
    session.StartGuest(g);
    EXPECT_EQ(session.Guest(g).Manager().slots, (std::vector<std::string>{"OnStartClient connecting"}));
    ASSERT_TRUE(session.StepUntil([&] { return session.Guest(g).Client().Connected(); }))
        << "guest " << g << " did not connect";
    EXPECT_EQ(session.Guest(g).Manager().slots,
              (std::vector<std::string>{"OnStartClient connecting", "OnClientConnect 0"}));
    // The host's own connection plus g guests: 2 after the first guest, 3 after the second.
    ASSERT_TRUE(session.StepUntil([&] { return session.Host().Server().ConnectionCount() == g + 1; }));
  }
  const auto& hostSlots = session.Host().Manager().slots;
  // Four slots from the host's own start, at 0 to 3, and one OnServerConnect for each guest.
  // Checking the size first keeps the indexing below in range.
  ASSERT_EQ(hostSlots.size(), 6u);
  EXPECT_EQ(hostSlots[4], "OnServerConnect 1 count=2");
  EXPECT_EQ(hostSlots[5], "OnServerConnect 2 count=3");
}

TEST_P(NetSessionForming, BroadcastsReachTheLocalClientAndGuestsThatAreNotReady) {
  NetTestSession session(GetParam(), 3);
  // One list per peer, with the host's client at 0. The handlers take p by value because it
  // changes with the loop.
  std::vector<std::string> received[3];
  for (int p = 0; p < 3; ++p) {
    session.Peer(p).Client().RegisterHandler<NetTestPing>(
        [&received, p](const NetTestPing& m) { received[p].push_back(std::to_string(m.value)); });
  }
  std::vector<std::string> atServer;
  // Noted as "connection:value", so the sender is checked along with the content.
  session.Host().Server().RegisterHandler<NetTestPing>([&](net::NetConnection& from, const NetTestPing& m) {
    atServer.push_back(std::to_string(from.connectionId) + ":" + std::to_string(m.value));
  });
  // Guests never mark themselves ready here.
  for (int g = 1; g <= 2; ++g) session.Guest(g).Manager().readyOnConnect = false;
  session.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));

  // Sent between frames: conn0 gets it at the next early update, not before.
  EXPECT_TRUE(session.Host().Server().SendToAll(NetTestPing{1, "one"}));
  EXPECT_TRUE(received[0].empty());
  // Even the local client gets its message through an update. Calling the handler from inside
  // SendToAll would run it in the middle of the sender's code.
  session.Step();
  EXPECT_EQ(received[0], (std::vector<std::string>{"1"}));

  for (int g = 1; g <= 2; ++g) session.StartGuest(g);
  ASSERT_TRUE(session.StepUntil([&] {
    return session.Host().Server().ConnectionCount() == 3 && session.Guest(1).Client().Connected() &&
           session.Guest(2).Client().Connected();
  }));
  EXPECT_FALSE(session.Guest(1).Client().IsReady());
  // Goes to the three connections, though both guests are not ready. The 3 that follows is sent on
  // one connection and may appear at guest 2 alone.
  EXPECT_TRUE(session.Host().Server().SendToAll(NetTestPing{2, {}}));
  net::NetConnection* second = session.Host().Server().FindConnection(2);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Send(NetTestPing{3, "only you"}));
  EXPECT_TRUE(session.Guest(1).Client().Send(NetTestPing{4, {}}));
  EXPECT_TRUE(session.Host().Client().Send(NetTestPing{5, {}}));
  // Waits for the last message in each direction; guest 2 has two to receive and the server hears
  // from two senders.
  ASSERT_TRUE(session.StepUntil([&] { return received[2].size() == 2 && atServer.size() == 2; }));
  EXPECT_EQ(received[0], (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(received[1], (std::vector<std::string>{"2"}));
  EXPECT_EQ(received[2], (std::vector<std::string>{"2", "3"}));
  // The order in which a guest's message and the host's own reach the server depends on the
  // transport, so the list is sorted before it is compared. "0:5" is the host's client, "1:4" the
  // first guest.
  std::sort(atServer.begin(), atServer.end());
  EXPECT_EQ(atServer, (std::vector<std::string>{"0:5", "1:4"}));
}

TEST_P(NetSessionForming, AConnectionOverTheMaximumIsRefused) {
  NetTestSession session(GetParam(), 4);
  // The host's own client counts towards the maximum: connection 0 and two guests make 3, so the
  // fourth peer is the first to be turned away.
  session.Host().Manager().maxConnections = 3;
  ASSERT_TRUE(session.StepUntil([&] { return true; }));
  session.StartHost();
  for (int g = 1; g <= 2; ++g) {
    session.StartGuest(g);
    ASSERT_TRUE(session.StepUntil([&] { return session.Guest(g).Client().IsReady(); }));
  }
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Server().ConnectionCount() == 3; }));
  // A copy, not a reference: the list is compared with itself at a later time, and a reference
  // would always be equal.
  const auto slotsBefore = session.Host().Manager().slots;
  session.StartGuest(3);
  ASSERT_TRUE(session.StepUntil([&] { return !session.Guest(3).Client().Active(); }));
  const auto reason = session.Guest(3).Client().LastDisconnectReason();
  // How the refusal looks to the guest depends on the transport: a connection that was closed, or
  // one that never came about.
  EXPECT_TRUE(reason == net::DisconnectReason::ClosedByServer || reason == net::DisconnectReason::ConnectFailed)
      << net::DisconnectReasonName(reason);
  // Ten more frames give a late acceptance or a repeated attempt time to show in the count, the
  // slots or the log.
  session.Step(10);
  EXPECT_EQ(session.Host().Server().ConnectionCount(), 3);
  // The refused peer leaves no trace in the slots, neither a connect nor a disconnect; a single
  // log line reports it.
  EXPECT_EQ(session.Host().Manager().slots, slotsBefore);
  EXPECT_EQ(session.CountLines("refused: the server is full"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, NetSessionForming,
                         ::testing::Values(NetTransportKind::Memory, NetTransportKind::MemoryLatency3,
                                           NetTransportKind::Enet, NetTransportKind::Tcp),
                         [](const auto& info) { return testsupport::NetTransportKindName(info.param); });

}  // namespace

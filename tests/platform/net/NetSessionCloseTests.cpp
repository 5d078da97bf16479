// The host closing a guest's connection, and a stopping ENet host reaching every guest over a lossy link.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/LogCapture.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/EnetTransport.h"
#include "tests/support/EnetTestClock.h"
#include "tests/support/NetSessionTest.h"
#include "tests/support/NetTestPing.h"
#include "tests/support/NetUdpFaultProxy.h"

namespace {

using testsupport::NetSessionTest;
using testsupport::NetTestSession;

using NetSessionClose = NetSessionTest;

TEST_P(NetSessionClose, TheHostClosesAGuestAndReadsNothingMoreFromIt) {
  NetTestSession session(GetParam(), 3);
  ASSERT_TRUE(session.Form());
  int pings = 0;
  session.Host().Server().RegisterHandler<testsupport::NetTestPing>(
      [&](net::NetConnection& from, const testsupport::NetTestPing&) { pings += from.connectionId == 1 ? 1 : 0; });
  session.Host().Manager().ClearSlots();

  net::NetConnection* first = session.Host().Server().FindConnection(1);
  ASSERT_NE(first, nullptr);
  session.Host().Do([&] { session.Host().Server().Disconnect(*first); });
  // The guest's message sent now is not read, and the slot comes at the next update, not inside the call.
  session.Guest(1).Do([&] { session.Guest(1).Client().Send(testsupport::NetTestPing{}); });
  EXPECT_TRUE(session.Host().Manager().slots.empty());
  ASSERT_TRUE(session.StepUntil([&] { return !session.Guest(1).Client().Active(); }));
  EXPECT_EQ(session.Guest(1).Client().LastDisconnectReason(), net::DisconnectReason::ClosedByServer);
  session.Step(3);
  EXPECT_EQ(session.Host().Manager().slots, (std::vector<std::string>{"OnServerDisconnect 1 count=2"}));
  EXPECT_EQ(pings, 0);
  EXPECT_EQ(session.Host().Server().ConnectionCount(), 2);
  EXPECT_TRUE(session.Guest(2).Client().Connected());

  // The host's own connection ends only with the host.
  session.Host().Do([&] { session.Host().Server().Disconnect(*session.Host().Server().LocalConnection()); });
  session.Step(2);
  EXPECT_EQ(session.Host().Server().ConnectionCount(), 2);
  EXPECT_EQ(session.CountLines("the host's own connection is ended by stopping the host"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, NetSessionClose, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

// The disconnect of a stopping host is resent until acknowledged: at 20 % loss each way every guest
// still learns within a second that the server closed, not by its timeout. Several seeds, so that a
// single lost datagram somewhere is all but certain.
void StopThroughLossyLinks(std::uint64_t seed) {
  NetTestSession session(testsupport::NetTransportKind::Enet, 3);
  testsupport::EnetTestClock clock(
      [&session] { return static_cast<std::uint32_t>(session.Host().Engine().unscaledTime * 1000.0); });
  session.StartHost();
  const auto hostPort = dynamic_cast<net::EnetTransport&>(*session.InnerTransport(0)).Port();
  std::vector<std::unique_ptr<testsupport::UdpFaultProxy>> proxies;
  for (int g = 1; g <= 2; ++g) {
    proxies.push_back(std::make_unique<testsupport::UdpFaultProxy>(
        hostPort, testsupport::NetFaultModel{}, seed * 10 + static_cast<std::uint64_t>(g),
        [&session] { return session.Host().Engine().unscaledTime; }));
    dynamic_cast<net::EnetTransport&>(*session.InnerTransport(g)).SetPort(proxies.back()->Port());
  }
  const auto pump = [&] {
    for (auto& proxy : proxies) proxy->Pump();
  };
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));
  for (int g = 1; g <= 2; ++g) {
    session.StartGuest(g);
    ASSERT_TRUE(session.StepUntil([&] {
      pump();
      return session.Guest(g).Client().IsReady() && session.Host().Server().ConnectionCount() == g + 1;
    }));
  }
  for (auto& proxy : proxies) proxy->faults.loss = 0.2;

  session.Host().Do([&] { session.Host().Manager().StopHost(); });
  const double stoppedAt = session.Host().Engine().unscaledTime;
  ASSERT_TRUE(session.StepUntil([&] {
    pump();
    return !session.Guest(1).Client().Active() && !session.Guest(2).Client().Active();
  }));
  EXPECT_LE(session.Host().Engine().unscaledTime - stoppedAt, 1.0);
  for (int g = 1; g <= 2; ++g) {
    EXPECT_EQ(session.Guest(g).Client().LastDisconnectReason(), net::DisconnectReason::ClosedByServer) << g;
  }
  // A restart on the same transport listens again at once.
  session.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));
}

TEST(NetSessionCloseEnet, AStoppingHostReachesEveryGuestThroughALossyLink) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StopThroughLossyLinks(seed);
  }
}

}  // namespace

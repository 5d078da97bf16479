// A load-balanced join across two relays: the balancer names relay A for the guest's region, the
// room lives on relay B; the guest drops A, connects to B, authenticates and joins.
#include <gtest/gtest.h>

#include "gameplay/WishModeMessage.h"
#include "platform/net/session/NetConnection.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"
#include "tests/support/RelayTestSession.h"
#include "tools/relay/RelayLoadBalancer.h"

namespace {

using gameplay::WishModeMessage;
using relay::RelayHttpApi;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;

// Runs two relays behind one balancer and follows a guest that is configured with the balancer's
// address alone. The session's own relay B stands for Europe and the added relay A for North
// America, and hosts connect straight to B. BalancedGuest builds the guest, and the tests then
// read the relays' client lists, the log and the recorded HTTP requests to see where it went. The
// balancer has to be started before a guest is made, because the guest needs its port.
class RelayLoadBalancerTest : public ::testing::Test {
 protected:
  // Both relays are registered before the start. Port 0 leaves the choice to the system, so the
  // real number comes from Port() afterwards.
  void SetUp() override {
    balancer.AddRelay(relayA, relay::VTRRegions::NorthAmerica);
    balancer.AddRelay(session.Relay(), relay::VTRRegions::Europe);
    std::string error;
    ASSERT_TRUE(balancer.Start(RelayTestSession::kRelayAddress, 0, error)) << error;
  }
  // A guest that finds its relay through the balancer.
  RelayTestPeer& BalancedGuest() {
    // Copied into a local and captured by value, so the setup callback does not depend on this
    // function's scope.
    const std::uint16_t port = balancer.Port();
    return session.AddGuest(false, [port](relay::VantorTransport& t) {
      t.useLoadBalancer = true;
      t.loadBalancerAddress = RelayTestSession::kRelayAddress;
      t.loadBalancerPort = port;
    });
  }
  // An absent header is an empty optional, which differs from any string, so a missing header
  // fails just like a wrong value.
  static bool HasCors(const tools::RelayHttpRequest& request) {
    for (const auto& [name, value] : RelayHttpApi::kCorsHeaders) {
      if (request.Header(std::string(name)) != std::string(value)) return false;
    }
    return true;
  }
  // Tests presence alone. The negation of HasCors would already hold with one header missing,
  // which is too weak to show that none was sent.
  static bool HasAnyCors(const tools::RelayHttpRequest& request) {
    for (const auto& [name, value] : RelayHttpApi::kCorsHeaders) {
      if (request.Header(std::string(name))) return true;
    }
    return false;
  }

  RelayTestSession session;  // its relay is B, on 127.0.0.2
  tools::RelayServer& relayA = session.AddRelay("127.0.0.12");
  // Declared last, so it is destroyed before the session and the relays registered with it.
  tools::RelayLoadBalancer balancer;
};

TEST_F(RelayLoadBalancerTest, GuestMovesToTheRelayThatHoldsTheRoom) {
  RelayTestPeer& host = session.AddHost();  // straight to relay B
  RelayTestPeer& guest = BalancedGuest();
  ASSERT_TRUE(session.Authenticate());
  EXPECT_EQ(relayA.ClientIds().size(), 1u);  // the guest went to A, its region's relay
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return host.Vtr().serverId == "AB12"; }));

  std::vector<int> atHost;
  host.Server().RegisterHandler<WishModeMessage>([&](net::NetConnection&, const WishModeMessage& m) { atHost.push_back(m.playerIndex); });
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().FindConnection(1) != nullptr; }));
  EXPECT_TRUE(relayA.ClientIds().empty());
  EXPECT_EQ(session.Relay().RoomOf("AB12")->guests.size(), 1u);
  EXPECT_EQ(guest.Vtr().endpointServerPort, session.Relay().HttpPort());
  guest.Do([&] { guest.Client().Send(WishModeMessage{"m", 3}); });
  ASSERT_TRUE(session.StepUntil([&] { return !atHost.empty(); }));

  // Headers: the four on servers and join, none of them on masterlist; no x-Region on servers.
  bool sawJoin = false;
  bool sawMasterList = false;
  for (const auto& request : balancer.Http().Requests()) {
    if (request.path == RelayHttpApi::kJoinPath) {
      sawJoin = true;
      EXPECT_TRUE(HasCors(request));
      EXPECT_EQ(request.Header("x-Region"), "1");
    } else if (request.path == RelayHttpApi::kMasterListPath) {
      sawMasterList = true;
      EXPECT_FALSE(HasAnyCors(request));
      EXPECT_EQ(request.Header("x-Region"), "0");
    }
  }
  EXPECT_TRUE(sawJoin);
  EXPECT_TRUE(sawMasterList);
  // The host's list request, which the network worker may still be sending.
  ASSERT_TRUE(session.StepUntil([&] { return !session.Relay().Http().Requests().empty(); }));
  for (const auto& request : session.Relay().Http().Requests()) {
    EXPECT_TRUE(HasCors(request));
    EXPECT_FALSE(request.Header("x-Region").has_value());
  }
}

TEST_F(RelayLoadBalancerTest, UnknownCodeEndsTheJoin) {
  RelayTestPeer& guest = BalancedGuest();
  ASSERT_TRUE(session.Authenticate());
  guest.StartClient("ZZ99");
  ASSERT_TRUE(session.StepUntil([&] { return !guest.Client().Active(); }));
  EXPECT_EQ(session.CountLines("VTR | Client tried to join a server that does not exist!"), 1u);
  // A pending join left behind here could still act after the client has ended.
  EXPECT_FALSE(guest.Vtr().LoadBalancedJoinPending());
  EXPECT_EQ(relayA.ClientIds().size(), 1u);  // still on its relay
}

TEST_F(RelayLoadBalancerTest, ARelayOutsideTheAllowListIsRefused) {
  const std::uint16_t port = balancer.Port();
  RelayTestPeer& guest = session.AddGuest(false, [port](relay::VantorTransport& t) {
    t.useLoadBalancer = true;
    t.loadBalancerAddress = RelayTestSession::kRelayAddress;
    t.loadBalancerPort = port;
    t.relayAllowList = {"127.0.0.99"};
  });
  ASSERT_TRUE(session.StepUntil([&] { return session.CountLines("VTR | Relay 127.0.0.12 is not allowed.") == 1; }));
  // More steps give a connection that was merely delayed the chance to show up before its absence
  // is checked.
  session.Step(30);
  EXPECT_FALSE(guest.Vtr().Available());
  EXPECT_TRUE(relayA.ClientIds().empty());
}

TEST_F(RelayLoadBalancerTest, AnUnusableRelayAddressIsADataError) {
  tools::HttpFault bad;
  // The body is properly encoded JSON with the expected kinds of values, so the address text is
  // what makes it unusable.
  bad.body = relay::RelayBody::Encode(R"({"Address":"not a host","Port":7777,"EndpointPort":8080})");
  // Set before the guest exists, so its first request to the balancer already meets the fault.
  balancer.Http().SetFault(std::string(RelayHttpApi::kJoinPath), bad);
  BalancedGuest();
  ASSERT_TRUE(session.StepUntil([&] {
    return session.CountLines("VTR | Network Error while getting a relay to join from Load Balancer.") == 1;
  }));
  EXPECT_TRUE(relayA.ClientIds().empty());
}

}  // namespace

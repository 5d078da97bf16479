// The relay's fault knobs against the transport: a relay that will not authenticate, closes at every
// stage, shapes the link, delays data, or answers HTTP badly. No crash, no hang, and nothing changes
// beyond the guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/WishModeMessage.h"
#include "platform/net/session/NetConnection.h"
#include "platform/net/transport/EnetTransport.h"
#include "relay/protocol/OpCodes.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"
#include "tests/support/NetUdpFaultProxy.h"
#include "tests/support/RelayPunchPorts.h"
#include "tests/support/RelayTestSession.h"
#include "tools/relay/RelayLoadBalancer.h"

namespace {

using gameplay::WishModeMessage;
using relay::OpCodes;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;

// Sets one fault at a time on the relay, the load balancer or the UDP path, then steps the session
// and checks the state both peers end in. Tests that loop over cases build a new session for each
// one, so a fault does not carry over. A fault set before the peers are added shapes their first
// contact, while one set later strikes a link or room that already works. After the awaited
// change, several tests step on for a while to catch late or repeated effects.
int Op(OpCodes op) { return static_cast<int>(op); }

// Covers four ways of staying unauthenticated. Three are the relay's answers to a wrong key; in
// the fourth it does not ask for a key at all. The outcome must be the same in all four.
TEST(RelayFaultKnobs, NoAuthenticationMeansNoRoomButLocalHosting) {
  enum class Fault { Silent, Close, AskAgain, NoRequest };
  for (const Fault fault : {Fault::Silent, Fault::Close, Fault::AskAgain, Fault::NoRequest}) {
    SCOPED_TRACE(static_cast<int>(fault));
    RelayTestSession session(testsupport::RelayLink::Memory);
    switch (fault) {
      case Fault::Silent: session.Relay().SetOnWrongKey(tools::WrongKeyMode::Silent); break;
      case Fault::Close: session.Relay().SetOnWrongKey(tools::WrongKeyMode::Close); break;
      case Fault::AskAgain: session.Relay().SetOnWrongKey(tools::WrongKeyMode::AskAgain); break;
      case Fault::NoRequest: session.Relay().SetAuthRequest(tools::AuthRequestMode::Never); break;
    }
    // Both peers get the wrong key. The 2 second join limit is shorter than the 2.5 seconds
    // stepped after StartClient, so the guest's attempt has to end within the test.
    const auto wrongKey = [](relay::VantorTransport& t) {
      t.authenticationKey = "Not The Word";
      t.joinTimeout = 2.0;
    };
    RelayTestPeer& host = session.AddHost(false, wrongKey);
    RelayTestPeer& guest = session.AddGuest(false, wrongKey);
    // There is no success to wait for, so a fixed second gives the exchange time to play out.
    session.StepSeconds(1.0);
    EXPECT_FALSE(host.Vtr().IsAuthenticated());
    host.Do([&] { host.Vtr().RequestServerList(); });
    // The request is turned down in the transport itself, with one log line.
    EXPECT_EQ(session.CountLines("You must be connected to Relay to request server list!"), 1u);

    host.StartHost();
    session.Step(5);
    EXPECT_TRUE(host.Server().Active());  // the layer hosts locally
    // Without a room code the server is reachable locally but is not listed on the relay, which
    // the next check confirms from the relay's side.
    EXPECT_TRUE(host.Vtr().serverId.empty());
    EXPECT_TRUE(session.Relay().Rooms().empty());

    guest.StartClient("AB12");
    session.StepSeconds(2.5);
    // The guest must give up and become inactive, not stay in a half-joined state.
    EXPECT_FALSE(guest.Client().Active());
    EXPECT_FALSE(guest.Vtr().IsClient());
  }
}

// Runs the same shutdown from several starting points. The relay's closing must be reported once
// to each peer, and what survives depends on whether the guest was linked directly.
TEST(RelayFaultKnobs, ClosingTheRelayAtEachStage) {
  enum class Stage { BeforeAuth, HostingWithGuests, JoinedOnRelay, DirectLinked };
  struct Case {
    const char* name;
    Stage stage;
  };
  const Case cases[] = {{"before auth", Stage::BeforeAuth},
                        {"hosting with guests", Stage::HostingWithGuests},
                        {"joined on the relay", Stage::JoinedOnRelay},
                        {"direct-linked", Stage::DirectLinked}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = RelayTestSession::Defaults();
    // The LAN offer is made just for the direct stage; with None the guest has no choice but the
    // relay path.
    settings.offer = c.stage == Stage::DirectLinked ? tools::OfferPolicy::Lan : tools::OfferPolicy::None;
    RelayTestSession session(testsupport::RelayLink::Enet, settings);
    // Has to be set before the peers are added, or they could be asked for the key and
    // authenticate.
    if (c.stage == Stage::BeforeAuth) session.Relay().SetAuthRequest(tools::AuthRequestMode::Never);
    const bool direct = c.stage == Stage::DirectLinked;
    RelayTestPeer& host = session.AddHost(direct);
    RelayTestPeer& guest = session.AddGuest(direct);
    if (c.stage == Stage::BeforeAuth) {
      // Authenticate cannot succeed in this stage, so the test waits for two open but
      // unauthenticated links instead.
      ASSERT_TRUE(session.StepUntil([&] {
        return host.Vtr().Available() && guest.Vtr().Available() && session.Relay().ClientIds().size() == 2;
      }));
    } else {
      ASSERT_TRUE(session.Authenticate());
      host.StartHost();
      ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
      guest.StartClient("AB12");
      // Two connections are the host's own and the guest's.
      ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().ConnectionCount() == 2; }));
      EXPECT_EQ(guest.Vtr().DirectConnected(), direct);
    }
    int hostLost = 0;
    int guestLost = 0;
    // Connected just before the close, so the counters start at 0 for the event under test.
    host.Vtr().diconnectedFromRelay.Connect([&] { ++hostLost; });
    guest.Vtr().diconnectedFromRelay.Connect([&] { ++guestLost; });
    session.Relay().CloseAll();
    ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().Available() && !guest.Vtr().Available(); }));
    // Ten more frames after both links are down give a second disconnect signal the chance to
    // appear and push a counter to 2.
    session.Step(10);
    EXPECT_EQ(hostLost, 1);
    EXPECT_EQ(guestLost, 1);
    EXPECT_EQ(host.Vtr().serverStatus, "Disconnected from relay.");
    EXPECT_FALSE(host.Vtr().IsAuthenticated());
    EXPECT_TRUE(host.Vtr().serverId.empty());
    EXPECT_EQ(host.Vtr().RelayMemberCount(), 0u);
    // Nothing was hosted or joined in this stage, so the checks on what survives do not apply.
    if (c.stage == Stage::BeforeAuth) continue;
    EXPECT_TRUE(host.Vtr().ServerActive());  // keeps hosting locally
    // A guest on a live direct link stays; one on the relay path is gone.
    EXPECT_EQ(guest.Client().Connected(), direct);
    // Direct: the host's own connection plus the guest, 2. Through the relay: the guest is removed
    // and 1 is left.
    EXPECT_EQ(host.Server().ConnectionCount(), direct ? 2 : 1);
  }
}

// A load-balanced join fetches the server list, leaves its present relay and connects to the one
// that has the room. The link is cut in the first wait and again in the last, and both times the
// join must end cleanly without entering the room.
TEST(RelayFaultKnobs, ClosingInEachLoadBalancedJoinStep) {
  enum class Step { WaitingForTheList, ConnectingToTheRoomsRelay };
  for (const Step step : {Step::WaitingForTheList, Step::ConnectingToTheRoomsRelay}) {
    SCOPED_TRACE(static_cast<int>(step));
    RelayTestSession session;  // relay B holds the room
    // The guest starts on this relay, away from the room, so joining means changing relays.
    tools::RelayServer& relayA = session.AddRelay("127.0.0.12");
    tools::RelayLoadBalancer balancer;
    balancer.AddRelay(relayA, relay::VTRRegions::NorthAmerica);
    balancer.AddRelay(session.Relay(), relay::VTRRegions::Europe);
    std::string error;
    // Port 0 asks for any free port; the real one is read back below for the guest's settings.
    ASSERT_TRUE(balancer.Start(RelayTestSession::kRelayAddress, 0, error));
    RelayTestPeer& host = session.AddHost();
    const std::uint16_t port = balancer.Port();
    // The host keeps the session's default relay, and the guest alone goes through the balancer.
    RelayTestPeer& guest = session.AddGuest(false, [port](relay::VantorTransport& t) {
      t.useLoadBalancer = true;
      t.loadBalancerAddress = RelayTestSession::kRelayAddress;
      t.loadBalancerPort = port;
    });
    ASSERT_TRUE(session.Authenticate());
    host.StartHost();
    ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
    session.Step(30);
    if (step == Step::WaitingForTheList) {
      // A hanging request is accepted but gets no answer until ReleaseHangs, which holds the join
      // at the step of waiting for the list.
      tools::HttpFault hang;
      hang.hang = true;
      balancer.Http().SetFault(std::string(relay::RelayHttpApi::kMasterListPath), hang);
      // With no list in hand the join has to ask the balancer, and that is the request caught by
      // the hang.
      guest.Vtr().relayServerList.clear();
      guest.StartClient("AB12");
      ASSERT_TRUE(session.StepUntil([&] { return balancer.Http().Hanging() == 1; }));
      // Closes the relay the guest is still on while its list request is open.
      relayA.CloseAll();
    } else {
      // Set after the host has authenticated, so it affects the guest's new connection and leaves
      // the host's room alone.
      session.Relay().SetAuthRequest(tools::AuthRequestMode::Never);
      guest.StartClient("AB12");
      // Relay A empty and two clients on the room's relay mean the guest has moved over but is
      // still waiting to authenticate.
      ASSERT_TRUE(session.StepUntil([&] { return relayA.ClientIds().empty() && session.Relay().ClientIds().size() == 2; }));
      // The last id belongs to the newest client, the guest; the host connected before it.
      session.Relay().Close(session.Relay().ClientIds().back());
    }
    ASSERT_TRUE(session.StepUntil([&] { return !guest.Client().Active(); }));
    // The held list is let go after the join has ended. The 30 frames that follow show that a late
    // answer does not start the join again.
    balancer.Http().ReleaseHangs();
    session.Step(30);
    EXPECT_FALSE(guest.Vtr().LoadBalancedJoinPending());
    EXPECT_FALSE(guest.Vtr().IsClient());
    // The host was not touched in either step, so its room still exists and can be looked up, with
    // no guest in it.
    EXPECT_EQ(session.Relay().RoomOf("AB12")->guests.size(), 0u);
    balancer.Stop();
  }
}

// ENet's resends count frames here: on wall time, 20% loss made the run pass or fail by the machine's load.
TEST(RelayFaultKnobs, ShapedLinkDeliversEveryReliableMessageOnceInOrder) {
  RelayTestSession session;
  // Turned on before any peer is added, so that the handshakes are timed by frames as well.
  session.StepEnetTimers();
  // The shaped guest reaches a relay on 127.0.0.1 through the fault proxy; the host goes straight.
  auto settings = RelayTestSession::Defaults();
  tools::RelayServer& relay = session.AddRelay("127.0.0.1", settings);
  testsupport::NetFaultModel faults;
  faults.loss = 0.2;
  faults.reorder = 0.2;
  faults.delay = 0.01;
  // The proxy reads the session's clock, so its delays and ENet's timers advance together with the
  // frames.
  testsupport::UdpFaultProxy shaper(relay.Self().Port, faults, 7, [&] { return session.Seconds(); });
  // Datagrams move through the proxy when it is pumped, so this must run in every step. The lambda
  // holds a reference: the proxy has to exist for as long as the session is stepped.
  session.OnStep([&] { shaper.Pump(); });
  const std::uint16_t relayPort = relay.Self().Port;
  const std::uint16_t shapedPort = shaper.Port();
  RelayTestPeer& host = session.AddHost(false, [relayPort](relay::VantorTransport& t) {
    t.serverIP = "127.0.0.1";
    t.serverPort = relayPort;
  });
  testsupport::RelayPeerOptions options;
  options.name = "shaped";
  options.localAddress = "127.0.0.1";
  auto shapedInner = std::make_shared<net::EnetTransport>();
  shapedInner->connectTimeoutMs = 20000;  // the handshake itself crosses the lossy link
  // A long run of lost packets must not count as a dead peer, or the link would close in the
  // middle of the test.
  shapedInner->peerTimeoutMs = 60000;
  options.inner = shapedInner;
  options.configure = [shapedPort](relay::VantorTransport& t) {
    t.serverIP = "127.0.0.1";
    t.serverPort = shapedPort;
  };
  RelayTestPeer& guest = session.AddPeer(std::move(options));
  ASSERT_TRUE(session.StepUntil([&] { return host.Vtr().IsAuthenticated() && guest.Vtr().IsAuthenticated(); }, 60.0));
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  // Joins with the code the host was given by this second relay.
  guest.StartClient(host.Vtr().serverId);
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().ConnectionCount() == 2; }));

  std::vector<int> atHost;
  std::vector<int> atGuest;
  host.Server().RegisterHandler<WishModeMessage>([&](net::NetConnection&, const WishModeMessage& m) { atHost.push_back(m.playerIndex); });
  guest.Client().RegisterHandler<WishModeMessage>([&](const WishModeMessage& m) { atGuest.push_back(m.playerIndex); });
  constexpr int kMessages = 50;
  // One message each way per frame, numbered 0 to 49, so the received values alone show a gap, a
  // repeat or a swap.
  for (int i = 0; i < kMessages; ++i) {
    guest.Do([&] { guest.Client().Send(WishModeMessage{"m", i}); });
    host.Do([&] { host.Server().SendToAll(WishModeMessage{"m", i}); });
    session.Step();
  }
  // The comparison is >= because a duplicate could carry a count past 50 within one frame; ==
  // might then wait until the limit.
  ASSERT_TRUE(session.StepUntil([&] { return atHost.size() >= kMessages && atGuest.size() >= kMessages; }, 60.0));
  // Leaves time for a late duplicate to arrive before the lists are compared.
  session.Step(30);
  std::vector<int> expected(kMessages);
  for (int i = 0; i < kMessages; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(atHost, expected);
  EXPECT_EQ(atGuest, expected);
  // Shows that the proxy really lost packets; without a loss the equal lists would prove nothing
  // about resending.
  EXPECT_GT(shaper.Dropped(), 0);
}

// Makes a message overtake-proof the wrong way round: it is sent before the leave but reaches the
// host after it. The host must drop it, since its sender is no longer a member.
TEST(RelayFaultKnobs, DelayedDataPastALeaveComesFromAnUnknownId) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  RelayTestPeer& host = session.AddHost();
  RelayTestPeer& guest = session.AddGuest();
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().ConnectionCount() == 2; }));
  std::vector<int> atHost;
  host.Server().RegisterHandler<WishModeMessage>([&](net::NetConnection&, const WishModeMessage& m) { atHost.push_back(m.playerIndex); });
  session.Relay().SetForwardDelay(1.0);
  guest.Do([&] { guest.Client().Send(WishModeMessage{"m", 1}); });
  // Two frames bring the message to the relay, where it is held for 1 second, before the guest
  // leaves.
  session.Step(2);
  guest.StopClient();
  // The leave itself is not held back, so the host removes the guest while the message is still
  // waiting.
  ASSERT_TRUE(session.StepUntil([&] { return host.Server().ConnectionCount() == 1; }));
  // 1.5 seconds outlasts the 1 second delay, so the message has been forwarded by the time of the
  // checks.
  session.StepSeconds(1.5);
  EXPECT_TRUE(atHost.empty());
  // The guest was added second and has relay id 2. The log line proves that the data did arrive
  // and was refused, so the empty vector is not just a lost message.
  EXPECT_GE(session.CountLines("VTR | Data from unknown relay id 2 dropped."), 1u);
}

TEST(RelayFaultKnobs, DroppedPunchesJoinThroughTheRelay) {
  auto settings = RelayTestSession::Defaults();
  settings.offer = tools::OfferPolicy::Punch;
  const testsupport::RelayPunchPorts hostPorts("127.0.0.3");
  const testsupport::RelayPunchPorts guestPorts("127.0.0.4");
  RelayTestSession session(testsupport::RelayLink::Enet, settings);
  session.Relay().SetDropPunch(true);
  RelayTestPeer& host = session.AddHost(true, hostPorts.Punching());
  RelayTestPeer& guest = session.AddGuest(true, guestPorts.Punching());
  ASSERT_TRUE(session.Authenticate());
  session.Step(20);
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().ConnectionCount() == 2; }));
  EXPECT_FALSE(guest.Vtr().DirectConnected());
  EXPECT_EQ(session.Relay().PacketLog().Count(Op(OpCodes::DirectConnectIP), true), 0u);
}

TEST(RelayFaultKnobs, HostDirectServerStoppedWhileLinked) {
  auto settings = RelayTestSession::Defaults();
  settings.offer = tools::OfferPolicy::Lan;
  RelayTestSession session(testsupport::RelayLink::Enet, settings);
  RelayTestPeer& host = session.AddHost(true);
  RelayTestPeer& guest = session.AddGuest(true);
  guest.Direct()->peerTimeoutMs = 500;  // the stopped server says nothing: its guest times out
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && guest.Vtr().DirectConnected(); }));
  // Clears the first join and the connect callbacks, so the counts below cover just what follows
  // the loss of the link.
  guest.Sent()->ClearSent();
  guest.Manager().ClearSlots();
  // Stops the direct server alone; the test leaves the host's relay link and its room as they are.
  host.Direct()->ServerStop();
  ASSERT_TRUE(session.StepUntil([&] { return !guest.Client().Active(); }));
  session.Step(30);
  std::size_t disconnects = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& slot : guest.Manager().SlotNames()) disconnects += slot == "OnClientDisconnect";
  EXPECT_EQ(disconnects, 1u);
  // The fallback to the relay belongs to the joining attempt. Once a direct link has been up,
  // losing it ends the client, and no new join goes out although the room is still on the relay.
  EXPECT_EQ(guest.Sent()->SentCount(Op(OpCodes::JoinServer)), 0u);
}

}  // namespace

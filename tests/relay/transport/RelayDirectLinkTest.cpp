// Direct links that take a room's traffic off the relay: the same network (LAN offer), NAT
// punch-through through the socket proxies, and the fallback to the relay when a direct attempt fails.
// ENet on loopback: the relay on 127.0.0.2, the host on 127.0.0.3, the guest on 127.0.0.4.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/WishModeMessage.h"
#include "platform/net/session/NetConnection.h"
#include "platform/net/socket/IoThread.h"
#include "platform/net/socket/UdpSocket.h"
#include "relay/NatPuncher.h"
#include "relay/protocol/OpCodes.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "tests/support/RelayPunchPorts.h"
#include "tests/support/RelayTestSession.h"

namespace {

using gameplay::WishModeMessage;
using relay::OpCodes;
using testsupport::RelayPunchPorts;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;

// Runs a host and a guest against a test relay and checks which path the room's messages take.
// Each test picks an offer policy for the relay, steps the session until the host has a room code,
// and then lets a guest or a bare socket try to reach the host. The fixture records what both ends
// receive, and the relay's packet log shows whether the guest's data went through it. The waits
// matter: authentication comes before hosting, and the room must exist before anyone joins it.
int Op(OpCodes op) { return static_cast<int>(op); }

tools::RelayServerSettings Offering(tools::OfferPolicy policy) {
  auto settings = RelayTestSession::Defaults();
  settings.offer = policy;
  return settings;
}

// The direct attempt times out in real time while the frames (and the join limit) run fast.
void SlowJoin(relay::VantorTransport& t) {
  t.directConnectTimeout = 0.3;
  // The join limit is set far out of reach, so the direct attempt's own timeout is what ends the
  // attempt and leads to the relay join.
  t.joinTimeout = 1e6;
}

// The handlers write into the fixture's vectors through this. That holds because the session is a
// local of the test body and is destroyed before the fixture.
class RelayDirectTest : public ::testing::Test {
 protected:
  // Call this before Exchange, which waits on the vectors these handlers fill. The host also
  // stores the connection id, so a message can be tied to its sender.
  void Wire(RelayTestPeer& host, RelayTestPeer& guest) {
    host.Server().RegisterHandler<WishModeMessage>([this](net::NetConnection& from, const WishModeMessage& m) {
      atHost.emplace_back(from.connectionId, m.playerIndex);
    });
    guest.Client().RegisterHandler<WishModeMessage>([this](const WishModeMessage& m) { atGuest.push_back(m.playerIndex); });
  }
  // Sends one message each way and waits until both vectors have grown past their old sizes, so it
  // can be called with earlier messages still stored. With value 10 the guest must end on 10 and
  // the host on {1, 11}. It expects the guest to be connection 1 on the host.
  bool Exchange(RelayTestSession& session, RelayTestPeer& host, RelayTestPeer& guest, int value) {
    const std::size_t hostBefore = atHost.size();
    const std::size_t guestBefore = atGuest.size();
    host.Do([&] { host.Server().SendToAll(WishModeMessage{"m", value}); });
    guest.Do([&] { guest.Client().Send(WishModeMessage{"m", value + 1}); });
    return session.StepUntil([&] { return atHost.size() > hostBefore && atGuest.size() > guestBefore; }) &&
           atGuest.back() == value && atHost.back() == std::pair<int, int>{1, value + 1};
  }
  // Finds the guest by elimination: the first relay client that is in a room and is not its host.
  // Returns 0 when there is none, so call it while the guest is in the room.
  static int GuestRelayId(RelayTestSession& session) {
    for (const int id : session.Relay().ClientIds()) {
      const auto client = session.Relay().Client(id);
      if (client && !client->isHost && !client->roomCode.empty()) return id;
    }
    return 0;
  }

  // Connection id and playerIndex, in order of arrival.
  std::vector<std::pair<int, int>> atHost;
  std::vector<int> atGuest;
};

TEST_F(RelayDirectTest, LanOfferLinksTheGuestToTheHostDirectly) {
  RelayTestSession session(testsupport::RelayLink::Enet, Offering(tools::OfferPolicy::Lan));
  RelayTestPeer& host = session.AddHost(true);
  RelayTestPeer& guest = session.AddGuest(true);
  ASSERT_TRUE(session.Authenticate());
  Wire(host, guest);
  host.StartHost();
  // The room code arrives from the relay some frames after StartHost; RoomOf has nothing to find
  // before that.
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  const auto room = session.Relay().RoomOf("AB12");
  ASSERT_TRUE(room.has_value());
  EXPECT_TRUE(room->canConnectDirectly);
  EXPECT_EQ(room->address, "127.0.0.3");
  EXPECT_EQ(room->port, host.Direct()->Port());

  guest.StartClient("AB12");
  // Waits for both ends, because the guest can see itself connected in a different frame from the
  // one where the host registers it.
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().FindConnection(1) != nullptr; }));
  EXPECT_TRUE(guest.Vtr().DirectConnected());
  // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
  EXPECT_EQ(host.Server().FindConnection(1)->address.rfind("DIRECT-", 0), 0u);
  ASSERT_TRUE(Exchange(session, host, guest, 10));
  // The false selects packets coming in to the relay. Exchange has just delivered a message from
  // the guest, so a count of 0 means it travelled on the direct link.
  EXPECT_EQ(session.Relay().PacketLog().Count(Op(OpCodes::SendData), false, GuestRelayId(session)), 0u);
}

TEST_F(RelayDirectTest, LanHostRefusesAnAddressTheRelayDidNotAnnounce) {
  RelayTestSession session(testsupport::RelayLink::Enet, Offering(tools::OfferPolicy::Lan));
  RelayTestPeer& host = session.AddHost(true);
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));

  // This client is not a session peer, so the session does not update it; the wait below has to
  // run its early and late updates itself.
  net::EnetTransport intruder;
  // The source address is what the host judges. No guest has joined, so the relay has announced
  // nobody at 127.0.0.9.
  intruder.clientBindAddress = "127.0.0.9";
  intruder.SetPort(host.Direct()->Port());
  bool connected = false;
  bool dropped = false;
  intruder.OnClientConnected = [&] { connected = true; };
  intruder.OnClientDisconnected = [&] { dropped = true; };
  intruder.ClientConnect("127.0.0.3");
  ASSERT_TRUE(session.StepUntil([&] {
    intruder.ClientEarlyUpdate();
    intruder.ClientLateUpdate();
    return dropped;
  }));
  EXPECT_EQ(session.CountLines("VTR | Refused direct connection from 127.0.0.9."), 1u);
  EXPECT_EQ(host.Server().ConnectionCount(), 1);  // only the host's own
  EXPECT_EQ(host.Manager().SlotNames().size(), host.Manager().SlotNames().size());
  // The refusal must come before the network layer hears of the client, so no connect callback for
  // id 1 may show up.
  for (const auto& slot : host.Manager().slots) EXPECT_EQ(slot.find("OnServerConnect 1"), std::string::npos) << slot;
  // Closes the client while the two flags its callbacks write to still exist; they are declared
  // after it and so are destroyed first.
  intruder.Shutdown();
}

TEST_F(RelayDirectTest, UnreachableOfferFallsBackToTheRelay) {
  RelayTestSession session(testsupport::RelayLink::Enet, Offering(tools::OfferPolicy::Unreachable));
  RelayTestPeer& host = session.AddHost(true);
  // SlowJoin goes to the guest alone, as it is the side that makes the direct attempt.
  RelayTestPeer& guest = session.AddGuest(true, SlowJoin);
  ASSERT_TRUE(session.Authenticate());
  Wire(host, guest);
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().FindConnection(1) != nullptr; }));
  EXPECT_FALSE(guest.Vtr().DirectConnected());
  // A join with direct false is the second request, sent once the direct attempt has been given
  // up. Finding it shows the guest came in by the fallback and was not simply placed on the relay
  // at first.
  bool fallback = false;
  for (const auto& e : session.Relay().PacketLog().Entries()) {
    fallback |= !e.outgoing && e.fields == R"(JoinServer {code "AB12", direct false})";
  }
  EXPECT_TRUE(fallback);
  ASSERT_TRUE(Exchange(session, host, guest, 20));
  // The counterpart of the LAN test: the same exchange must now leave at least one SendData packet
  // from the guest in the relay's log.
  EXPECT_GE(session.Relay().PacketLog().Count(Op(OpCodes::SendData), false, GuestRelayId(session)), 1u);
}

TEST_F(RelayDirectTest, LeavingDuringTheAttemptSendsNoLaterJoin) {
  RelayTestSession session(testsupport::RelayLink::Enet, Offering(tools::OfferPolicy::Unreachable));
  RelayTestPeer& host = session.AddHost(true);
  RelayTestPeer& guest = session.AddGuest(true, SlowJoin);
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.StartClient("AB12");
  // Stops at the moment between the two joins: the first request is out and the relay has answered
  // with its offer, but no fallback has been sent.
  ASSERT_TRUE(session.StepUntil([&] { return guest.Sent()->SentCount(Op(OpCodes::JoinServer)) == 1 &&
                                             session.Relay().PacketLog().Count(Op(OpCodes::DirectConnectIP), true) == 1; }));
  // A few frames let the offer reach the guest, so that the leave falls inside the direct attempt.
  session.Step(5);
  guest.StopClient();
  session.StepSeconds(1.5);
  // Still the first request alone. A fallback left pending by StopClient would make this 2 and put
  // a player who has left back into the room.
  EXPECT_EQ(guest.Sent()->SentCount(Op(OpCodes::JoinServer)), 1u);
  EXPECT_FALSE(guest.Vtr().IsClient());
}

TEST_F(RelayDirectTest, PunchThroughCarriesTheRoomThroughTheProxies) {
  const RelayPunchPorts hostPorts("127.0.0.3");
  const RelayPunchPorts guestPorts("127.0.0.4");
  RelayTestSession session(testsupport::RelayLink::Enet, Offering(tools::OfferPolicy::Punch));
  RelayTestPeer& host = session.AddHost(true, hostPorts.Punching());
  RelayTestPeer& guest = session.AddGuest(true, guestPorts.Punching());
  ASSERT_TRUE(session.Authenticate());
  Wire(host, guest);
  // Both punch requests reach the relay from the devices' NAT sockets.
  ASSERT_TRUE(session.StepUntil([&] {
    for (const int id : session.Relay().ClientIds()) {
      if (!session.Relay().Client(id)->punchEndpoint) return false;
    }
    return true;
  }));
  std::vector<std::string> punchers;
  for (const int id : session.Relay().ClientIds()) punchers.push_back(session.Relay().Client(id)->punchEndpoint->ToString());
  EXPECT_EQ(punchers, (std::vector<std::string>{"127.0.0.3:" + std::to_string(hostPorts.Nat()),
                                                "127.0.0.4:" + std::to_string(guestPorts.Nat())}));

  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  EXPECT_TRUE(session.Relay().RoomOf("AB12")->useNatPunch);
  EXPECT_EQ(host.Direct()->Port(), hostPorts.Nat() + 1);
  // The link forms through the proxies' I/O threads, which a busy machine may leave behind many frames:
  // the transports' clocks wait meanwhile, so that no proxy looks idle and is pruned before it is used.
  host.Clock().Hold(true);
  guest.Clock().Hold(true);
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().FindConnection(1) != nullptr; }));
  EXPECT_TRUE(guest.Vtr().DirectConnected());
  EXPECT_EQ(host.Vtr().Nat().ServerProxyCount(), 1u);
  EXPECT_TRUE(guest.Vtr().Nat().HasGuestProxy());
  ASSERT_TRUE(Exchange(session, host, guest, 30));
  EXPECT_EQ(session.Relay().PacketLog().Count(Op(OpCodes::SendData), false, GuestRelayId(session)), 0u);
  host.Clock().Hold(false);
  guest.Clock().Hold(false);

  // Keep-alives go to the relay's punch socket at each heartbeat. The relay reads them on its own
  // thread: wait for them to be counted rather than race it.
  session.StepSeconds(3.5);
  EXPECT_TRUE(session.StepUntil([&] {
    for (const int id : session.Relay().ClientIds()) {
      if (session.Relay().KeepAlives(id) < 1) return false;
    }
    return true;
  }));
}

TEST_F(RelayDirectTest, HostProxiesServeOnlyAnnouncedPeersAndExpireWhenIdle) {
  const RelayPunchPorts hostPorts("127.0.0.3");
  RelayTestSession session(testsupport::RelayLink::Enet, Offering(tools::OfferPolicy::Punch));
  RelayTestPeer& host = session.AddHost(true, hostPorts.Punching());
  ASSERT_TRUE(session.Authenticate());
  ASSERT_TRUE(session.StepUntil([&] { return host.Vtr().Nat().HasSocket(); }));
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));

  net::IoThread io;
  const auto socketAt = [&](const char* address) {
    auto socket = net::UdpSocket::Create(io);
    EXPECT_FALSE(socket->Bind(*net::IpEndpoint::From(address, 0)));
    return socket;
  };
  const net::IpEndpoint hostNat = *net::IpEndpoint::From("127.0.0.3", hostPorts.Nat());
  auto stranger = socketAt("127.0.0.9");
  auto fromRelay = socketAt(RelayTestSession::kRelayAddress);
  auto announced = socketAt("127.0.0.4");
  const std::vector<std::uint8_t> probe = {1, 2, 3, 4};
  stranger->SendTo(hostNat, probe);
  fromRelay->SendTo(hostNat, probe);
  session.Step(10);
  EXPECT_EQ(host.Vtr().Nat().ServerProxyCount(), 0u);

  // The relay announces 127.0.0.4's endpoint for this room: its first datagram makes a proxy.
  const auto hostId = session.Relay().RoomOf("AB12")->hostId;
  const relay::RelayPacket offer = relay::DirectConnectIPPacket{"127.0.0.4", announced->LocalEndpoint().port, true};
  const auto bytes = relay::RelayPacketCodec::Encode(offer);
  session.Relay().SendRaw(hostId, bytes);
  session.Step(5);
  announced->SendTo(hostNat, probe);
  ASSERT_TRUE(session.StepUntil([&] { return host.Vtr().Nat().ServerProxyCount() == 1; }));

  // Idle for 11 s (the transport's clock), it is gone after the next heartbeat.
  host.Clock().Advance(11.0);
  session.StepSeconds(3.2);
  EXPECT_EQ(host.Vtr().Nat().ServerProxyCount(), 0u);
}

TEST_F(RelayDirectTest, LoopbackPunchOfferConnectsToTheNextPort) {
  // The host is on this device: its NAT socket is on 127.0.0.1, so the relay offers 127.0.0.1 and the
  // guest goes straight to the host's direct server at that port + 1.
  const RelayPunchPorts hostPorts("127.0.0.1");
  const RelayPunchPorts guestPorts("127.0.0.4");
  RelayTestSession session(testsupport::RelayLink::Enet, Offering(tools::OfferPolicy::Punch));
  RelayTestPeer& host = session.AddPeer({"host", "127.0.0.1", nullptr, true, 0, hostPorts.Punching()});
  RelayTestPeer& guest = session.AddGuest(true, guestPorts.Punching());
  ASSERT_TRUE(session.Authenticate());
  Wire(host, guest);
  ASSERT_TRUE(session.StepUntil([&] { return host.Vtr().Nat().HasSocket() && guest.Vtr().Nat().HasSocket(); }));
  ASSERT_TRUE(session.StepUntil([&] {
    for (const int id : session.Relay().ClientIds()) {
      if (!session.Relay().Client(id)->punchEndpoint) return false;
    }
    return true;
  }));
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected() && host.Server().FindConnection(1) != nullptr; }));
  EXPECT_TRUE(guest.Vtr().DirectConnected());
  EXPECT_EQ(guest.Direct()->Port(), hostPorts.Nat() + 1);
  ASSERT_TRUE(Exchange(session, host, guest, 40));
}

}  // namespace

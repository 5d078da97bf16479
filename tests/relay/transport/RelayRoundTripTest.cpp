// End to end through the networking layer and the development relay over ENet on loopback: rooms,
// members and messages through the relay, leaving, kicking and losing the relay.
#include <gtest/gtest.h>

#include "gameplay/WishModeMessage.h"
#include "platform/net/session/NetConnection.h"
#include "relay/protocol/OpCodes.h"
#include "tests/support/RelayTestSession.h"

namespace {

using gameplay::WishModeMessage;
using relay::OpCodes;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;

// Plays a host and two guests against the relay and checks both ends as well as the relay's packet
// log. SetUp authenticates the peers and installs handlers that store each received playerIndex.
// OpenRoom and Join then bring the room to a known state, and RelayIdOf links a guest to its
// entries in the log. Two numberings meet here: the host's connection ids, which start at 1 for
// guests, and the relay's own ids for its clients. Op turns an op code into the int that the log
// stores.
int Op(OpCodes op) { return static_cast<int>(op); }

class RelayRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.Authenticate());
    host.Server().RegisterHandler<WishModeMessage>([this](net::NetConnection& from, const WishModeMessage& m) {
      atHost.emplace_back(from.connectionId, m.playerIndex);
    });
    // One loop serves both guests. The handler captures g by value, since the loop variable is
    // gone when a message arrives, and uses it to pick the right list.
    for (RelayTestPeer* g : {&guest, &guest2}) {
      g->Client().RegisterHandler<WishModeMessage>([this, g](const WishModeMessage& m) {
        (g == &guest ? atGuest : atGuest2).push_back(m.playerIndex);
      });
    }
  }

  void OpenRoom() {
    host.StartHost();
    ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  }
  // Waits for both sides, because the guest's own connected state does not show that the host has
  // added it. Guests are numbered in join order, so the first is expected as 1 and the second as
  // 2.
  void Join(RelayTestPeer& peer, int expectedConnection) {
    peer.StartClient(host.Vtr().serverId);
    ASSERT_TRUE(session.StepUntil([&] {
      return peer.Client().Connected() && host.Server().FindConnection(expectedConnection) != nullptr;
    }));
  }
  // The index follows the room's guest list, from 0. The room must exist, since its optional is
  // dereferenced unchecked, and an index past the end throws.
  int RelayIdOf(int guestIndex) { return session.Relay().RoomOf(host.Vtr().serverId)->guests.at(static_cast<std::size_t>(guestIndex)); }

  RelayTestSession session;
  RelayTestPeer& host = session.AddHost();
  RelayTestPeer& guest = session.AddGuest();
  RelayTestPeer& guest2 = session.AddGuest();
  // Pairs of the sender's connection id and the playerIndex it sent.
  std::vector<std::pair<int, int>> atHost;
  std::vector<int> atGuest;
  std::vector<int> atGuest2;
};

TEST_F(RelayRoomTest, RoomRoundTrip) {
  OpenRoom();
  EXPECT_EQ(host.Vtr().serverId, "AB12");
  EXPECT_EQ(host.Vtr().ServerUri().ToString(), "VTR://AB12");
  const auto created = session.Relay().RoomOf("AB12");
  ASSERT_TRUE(created.has_value());
  EXPECT_EQ(created->name, "Ann's Room");
  EXPECT_EQ(created->data, "Map 1");
  EXPECT_EQ(created->maxPlayers, 6);
  EXPECT_TRUE(created->isPublic);

  Join(guest, 1);
  const int relayId = RelayIdOf(0);
  // The host shows the guest's relay id, written in decimal, as its address.
  EXPECT_EQ(host.Server().FindConnection(1)->address, std::to_string(relayId));

  host.Do([&] { host.Server().SendToAll(WishModeMessage{"m", 7}); });
  guest.Do([&] { guest.Client().Send(WishModeMessage{"m", 8}); });
  // The last argument selects channel 1, which the log checks below look for.
  guest.Do([&] { guest.Client().Send(WishModeMessage{"m", 9}, 1); });
  ASSERT_TRUE(session.StepUntil([&] { return !atGuest.empty() && atHost.size() >= 2; }));
  EXPECT_EQ(atGuest[0], 7);
  EXPECT_EQ(atHost[0], (std::pair<int, int>{1, 8}));
  EXPECT_EQ(atHost[1], (std::pair<int, int>{1, 9}));
  // Through the relay: 3 {..., 0} from the guest, 3 {..., r} from the host, each on its channel.
  const auto log = session.Relay().PacketLog().Entries();
  bool guestOnChannel1 = false;
  bool hostToGuest = false;
  for (const auto& e : log) {
    // Keeps what the relay received. A guest addresses its data to relayId 0, while the host names
    // the receiving guest's id.
    if (e.outgoing || e.op != Op(OpCodes::SendData)) continue;
    if (e.relayId == relayId && e.fields.ends_with(", relayId 0}") && e.channel == 1) guestOnChannel1 = true;
    if (e.fields.ends_with(", relayId " + std::to_string(relayId) + "}")) hostToGuest = true;
  }
  EXPECT_TRUE(guestOnChannel1);
  EXPECT_TRUE(hostToGuest);
  bool forwardedOnChannel1 = false;
  // The outgoing copy on channel 1 shows that the relay forwards on the channel it received on.
  for (const auto& e : log) forwardedOnChannel1 |= e.outgoing && e.op == Op(OpCodes::GetData) && e.channel == 1;
  EXPECT_TRUE(forwardedOnChannel1);

  Join(guest2, 2);
  // A device that authenticates now sees the room with both guests; an unlisted room is not there.
  RelayTestPeer& hidden = session.AddPeer({"hidden", "127.0.0.8", nullptr, false, 0,
                                           [](relay::VantorTransport& t) { t.isPublicServer = false; }});
  RelayTestPeer& viewer = session.AddPeer({"viewer", "127.0.0.7", nullptr, false, 0, {}});
  ASSERT_TRUE(session.Authenticate());
  // The unlisted room is open before the viewer asks, so its absence from the list comes from its
  // visibility.
  hidden.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !hidden.Vtr().serverId.empty(); }));
  viewer.Do([&] { viewer.Vtr().RequestServerList(); });
  ASSERT_TRUE(session.StepUntil([&] { return !viewer.Vtr().relayServerList.empty(); }));
  // Lets any further answers arrive before the size is checked, so a late second room would be
  // noticed.
  session.Step(30);
  ASSERT_EQ(viewer.Vtr().relayServerList.size(), 1u);
  EXPECT_EQ(viewer.Vtr().relayServerList[0].serverId, "AB12");
  // The host counts as a player: one host and two guests make 3.
  EXPECT_EQ(viewer.Vtr().relayServerList[0].currentPlayers(), 3);

  // A new room gives out member ids from 1 again.
  guest.StopClient();
  guest2.StopClient();
  host.StopHost();
  session.Step(10);
  OpenRoom();
  // The third room of this session, after AB12 and the hidden one. Connection 1 is given out again
  // below although 1 and 2 were used in the first room.
  EXPECT_EQ(host.Vtr().serverId, "EF56");
  Join(guest, 1);
}

TEST_F(RelayRoomTest, GuestLeaves) {
  OpenRoom();
  Join(guest, 1);
  // Read while the guest is still in the room, because the lookup goes through the room's guest
  // list.
  const int relayId = RelayIdOf(0);
  guest.StopClient();
  ASSERT_TRUE(session.StepUntil([&] { return host.Server().FindConnection(1) == nullptr; }));
  EXPECT_EQ(session.Relay().PacketLog().Count(Op(OpCodes::LeaveRoom), false, relayId), 1u);
}

TEST_F(RelayRoomTest, HostKicks) {
  OpenRoom();
  Join(guest, 1);
  const int relayId = RelayIdOf(0);
  // The kick is traced through the relay by its log: one request from the host, one notice out to
  // the kicked guest and one disconnect notice sent out. The room itself stays open, as the lookup
  // of its hostId needs it.
  bool kicked = false;
  host.Do([&] { kicked = host.Vtr().ServerDisconnect(1); });
  EXPECT_TRUE(kicked);
  ASSERT_TRUE(session.StepUntil([&] { return !guest.Client().Active() && host.Server().FindConnection(1) == nullptr; }));
  const auto& log = session.Relay().PacketLog();
  EXPECT_EQ(log.Count(Op(OpCodes::KickPlayer), false, session.Relay().RoomOf("AB12")->hostId), 1u);
  EXPECT_EQ(log.Count(Op(OpCodes::ServerLeft), true, relayId), 1u);
  EXPECT_EQ(log.Count(Op(OpCodes::PlayerDisconnected), true), 1u);
}

TEST_F(RelayRoomTest, HostStops) {
  OpenRoom();
  Join(guest, 1);
  // The guest is not told directly by the test; its client has to end as a result of the host's
  // stop.
  host.StopHost();
  ASSERT_TRUE(session.StepUntil([&] { return !guest.Client().Active(); }));
  EXPECT_FALSE(guest.Vtr().ClientConnected());
  EXPECT_EQ(host.Vtr().serverId, "AB12");  // kept after a deliberate stop
}

TEST_F(RelayRoomTest, UnknownMembers) {
  OpenRoom();
  host.Do([&] {
    // No guest has joined, so 5 is not a member. The address falls back to "?" and the kick
    // reports false without an exception.
    EXPECT_EQ(host.Vtr().ServerGetClientAddress(5), "?");
    EXPECT_FALSE(host.Vtr().ServerDisconnect(5));
  });
}

TEST_F(RelayRoomTest, RelayLostEndsTheRoomButNotTheHost) {
  OpenRoom();
  Join(guest, 1);
  int lost = 0;
  host.Vtr().diconnectedFromRelay.Connect([&] { ++lost; });
  // Cuts every client off at the relay, so host and guest both have to notice the loss themselves.
  session.Relay().CloseAll();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().Available() && !guest.Client().Active(); }));
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(host.Vtr().serverStatus, "Disconnected from relay.");
  EXPECT_EQ(host.Vtr().RelayMemberCount(), 0u);
  EXPECT_TRUE(host.Vtr().serverId.empty());
  // Losing the relay clears the room code and the members, but the server stays active for the
  // host's own client.
  EXPECT_TRUE(host.Vtr().ServerActive());
  EXPECT_EQ(host.Server().FindConnection(1), nullptr);
  // No heartbeat for three intervals.
  host.Sent()->ClearSent();
  guest.Sent()->ClearSent();
  // Three intervals of 3 seconds plus half a second, 9.5 in all, so a heartbeat due at 9 would be
  // caught. The sent records were cleared first, so earlier heartbeats do not count.
  session.StepSeconds(3 * 3.0 + 0.5);
  EXPECT_EQ(host.Sent()->SentCount(relay::kHeartbeat), 0u);
  EXPECT_EQ(guest.Sent()->SentCount(relay::kHeartbeat), 0u);
  // The host's own client still gets its messages.
  std::vector<int> atOwnClient;
  host.Client().RegisterHandler<WishModeMessage>([&](const WishModeMessage& m) { atOwnClient.push_back(m.playerIndex); });
  host.Do([&] { host.Server().SendToAll(WishModeMessage{"m", 5}); });
  host.Do([&] { host.Client().Send(WishModeMessage{"m", 6}); });
  session.Step(3);
  EXPECT_EQ(atOwnClient, std::vector<int>{5});
  ASSERT_FALSE(atHost.empty());
  // The host's own client is connection 0, which is why guests start at 1.
  EXPECT_EQ(atHost.back(), (std::pair<int, int>{0, 6}));
}

}  // namespace

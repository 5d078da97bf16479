// The development relay's rules, event by event, over the in-memory transport.
#include "tools/relay/RelayServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "relay/protocol/OpCodes.h"
#include "tests/support/RelayMemoryRig.h"

namespace {

using relay::OpCodes;
using testsupport::RelayMemoryRig;
using testsupport::RelayTestClient;

// Count() and the log entries work with plain ints.
int Op(OpCodes op) { return static_cast<int>(op); }

const std::vector<std::uint8_t> kData = {0x9a, 0xb8};

// Googletest builds a new fixture for each test, so relay ids and room codes start over: the first
// client gets id 1 and the first room AB12.
class RelayServerTest : public ::testing::Test {
 protected:
  // Must stay above the reference below, which is bound from it; members are initialized in the
  // order they are declared.
  RelayMemoryRig rig;
  tools::RelayServer& relay = rig.Relay();
};

TEST_F(RelayServerTest, AsksForTheKeyAtOnceAndAuthenticatesTheRightOne) {
  RelayTestClient& device = rig.AddClient();
  // No step is needed before this check: by the time AddClient() returns, the relay's request has
  // arrived.
  EXPECT_EQ(device.Texts(), std::vector<std::string>{"AuthenticationRequest"});
  device.Send(relay::AuthenticationResponsePacket{"Demo Relay Word"});
  rig.Step(3);
  EXPECT_EQ(device.Count(Op(OpCodes::Authenticated)), 1u);
  EXPECT_TRUE(relay.Client(rig.RelayIdOf(device))->authenticated);
}

// Sends six wrong keys under each mode, with a rig for each case so that the packet counts start
// from zero.
TEST_F(RelayServerTest, WrongKeyFollowsItsKnob) {
  struct Case {
    tools::WrongKeyMode mode;
    std::size_t requests;  // AuthenticationRequest packets the device ends up with
    bool closed;
  };
  const Case cases[] = {
      {tools::WrongKeyMode::Silent, 1, false},
      {tools::WrongKeyMode::Close, 1, true},
      {tools::WrongKeyMode::AskAgain, 4, false},  // the first and at most three more
  };
  for (const auto& c : cases) {
    RelayMemoryRig local;
    local.Relay().SetOnWrongKey(c.mode);
    RelayTestClient& device = local.AddClient();
    // Six tries go past the limit of AskAgain: the first request plus three repeats make 4, and
    // the remaining wrong keys get no further request. Silent stays at the 1 request sent on
    // connecting.
    for (int i = 0; i < 6; ++i) {
      device.Send(relay::AuthenticationResponsePacket{"wrong"});
      local.Step(3);
    }
    EXPECT_EQ(device.Count(Op(OpCodes::AuthenticationRequest)), c.requests);
    EXPECT_EQ(device.Count(Op(OpCodes::Authenticated)), 0u);
    // Compares two booleans, so one line covers both directions: exactly one disconnect when the
    // mode closes, and anything but one when it doesn't.
    EXPECT_EQ(device.Disconnects() == 1, c.closed);
  }
}

TEST_F(RelayServerTest, AuthRequestNeverOrAfterADelay) {
  // Has to be set before the client is added, as the relay otherwise asks at once on connecting.
  relay.SetAuthRequest(tools::AuthRequestMode::Never);
  RelayTestClient& silent = rig.AddClient();
  rig.StepSeconds(2.0);
  EXPECT_EQ(silent.Count(Op(OpCodes::AuthenticationRequest)), 0u);

  relay.SetAuthRequest(tools::AuthRequestMode::After, 1.0);
  RelayTestClient& later = rig.AddClient();
  EXPECT_EQ(later.Count(Op(OpCodes::AuthenticationRequest)), 0u);
  // The steps go just past the delay of 1.0 second, so the request must have arrived, and exactly
  // once.
  rig.StepSeconds(1.1);
  EXPECT_EQ(later.Count(Op(OpCodes::AuthenticationRequest)), 1u);
}

// Tries a room, a join and a heartbeat without giving the key. Only the heartbeat has an effect.
TEST_F(RelayServerTest, NothingCountsBeforeTheKeyButHeartbeats) {
  RelayTestClient& device = rig.AddClient();
  device.Send(relay::CreateRoomPacket{6, "Room", true, "Map 1", false, "0.0.0.0", false, 1});
  device.Send(relay::JoinServerPacket{"AB12", false, true, "0.0.0.0"});
  device.Send(relay::HeartbeatPacket{});
  rig.Step(3);
  EXPECT_TRUE(relay.Rooms().empty());
  EXPECT_EQ(device.Count(Op(OpCodes::RoomCreated)), 0u);
  // An authenticated device would get ServerLeft for joining an unknown room. Its absence shows
  // that the join was ignored, not refused.
  EXPECT_EQ(device.Count(Op(OpCodes::ServerLeft)), 0u);
  EXPECT_EQ(relay.Heartbeats(rig.RelayIdOf(device)), 1);
}

TEST_F(RelayServerTest, RelayIdsStartAtOneAndAreNeverReused) {
  RelayTestClient& a = rig.AddClient();
  RelayTestClient& b = rig.AddClient();
  EXPECT_EQ(rig.RelayIdOf(a), 1);
  EXPECT_EQ(rig.RelayIdOf(b), 2);
  // Id 1 is free from here on, yet the next client must get 3. Reuse would let a late packet or a
  // stored id point at the wrong device.
  EXPECT_TRUE(relay.Close(1));
  rig.Step(3);
  RelayTestClient& c = rig.AddClient();
  EXPECT_EQ(rig.RelayIdOf(c), 3);
  EXPECT_EQ(relay.ClientIds(), (std::vector<int>{2, 3}));
}

TEST_F(RelayServerTest, CreatesRoomsWithCodesFromTheGenerator) {
  RelayTestClient& host = rig.AuthenticatedClient();
  EXPECT_EQ(rig.Host(host), "AB12");
  const auto room = relay.RoomOf("AB12");
  ASSERT_TRUE(room.has_value());
  EXPECT_EQ(room->name, "Ann's Room");
  EXPECT_EQ(room->data, "Map 1");
  EXPECT_EQ(room->maxPlayers, 6);
  EXPECT_EQ(room->hostId, rig.RelayIdOf(host));

  // A second CreateRoom from a host is ignored; another host gets the next code.
  host.Clear();
  host.Send(relay::CreateRoomPacket{6, "Again", true, "", false, "0.0.0.0", false, 1});
  rig.Step(3);
  EXPECT_EQ(host.Count(Op(OpCodes::RoomCreated)), 0u);
  RelayTestClient& other = rig.AuthenticatedClient();
  // CD34 directly follows AB12 in the sequence, which also shows that the ignored CreateRoom above
  // used up no code.
  EXPECT_EQ(rig.Host(other), "CD34");
}

TEST_F(RelayServerTest, JoinRefusals) {
  RelayTestClient& host = rig.AuthenticatedClient();
  // The limit includes the host, so a room for 2 is full after the first guest.
  const std::string code = rig.Host(host, /*maxPlayers=*/2);
  RelayTestClient& first = rig.AuthenticatedClient();
  rig.Join(first, code);
  ASSERT_EQ(first.Count(Op(OpCodes::ServerJoined)), 1u);

  struct Case {
    const char* name;
    std::string code;
    bool sameDevice;  // the guest already in the room tries again
  };
  const Case cases[] = {
      {"unknown code", "ZZ99", false},
      {"full room (1 guest + host >= 2)", code, false},
      {"already in a room", code, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Either the guest who is already inside or a newly connected device. It is a reference
    // because the rig owns the clients.
    RelayTestClient& guest = c.sameDevice ? first : rig.AuthenticatedClient();
    // The first guest still holds the ServerJoined of its successful join, which would spoil the
    // counts below.
    guest.Clear();
    rig.Join(guest, c.code);
    EXPECT_EQ(guest.Count(Op(OpCodes::ServerLeft)), 1u);
    EXPECT_EQ(guest.Count(Op(OpCodes::ServerJoined)), 0u);
  }
  // The host trying to join its own room is a sender in a room too.
  host.Clear();
  rig.Join(host, code);
  EXPECT_EQ(host.Count(Op(OpCodes::ServerLeft)), 1u);
  // Still the first guest alone: none of the refused joins changed the room.
  EXPECT_EQ(relay.RoomOf(code)->guests.size(), 1u);
}

// Host and guest get the same id in ServerJoined. The host needs it to address the guest, and it
// is the id the room stores.
TEST_F(RelayServerTest, PlainJoinTellsHostAndGuestTheGuestsId) {
  RelayTestClient& host = rig.AuthenticatedClient();
  const std::string code = rig.Host(host);
  RelayTestClient& guest = rig.AuthenticatedClient();
  rig.Join(guest, code);
  const int guestId = rig.RelayIdOf(guest);
  EXPECT_EQ(host.Last<relay::ServerJoinedPacket>()->relayId, guestId);
  EXPECT_EQ(guest.Last<relay::ServerJoinedPacket>()->relayId, guestId);
  EXPECT_EQ(relay.RoomOf(code)->guests, std::vector<int>{guestId});
  const auto listed = relay.PublicRooms();
  ASSERT_EQ(listed.size(), 1u);
  // Host plus one guest.
  EXPECT_EQ(listed[0].currentPlayers(), 2);
}

TEST_F(RelayServerTest, ForwardsDataBetweenHostAndGuestsOnTheirChannel) {
  RelayTestClient& host = rig.AuthenticatedClient();
  const std::string code = rig.Host(host);
  RelayTestClient& guest = rig.AuthenticatedClient();
  RelayTestClient& other = rig.AuthenticatedClient();
  rig.Join(guest, code);
  rig.Join(other, code);
  const int guestId = rig.RelayIdOf(guest);
  // Clears the packets of authentication and joining, so that All() below holds forwarded data
  // alone.
  host.Clear();
  guest.Clear();
  other.Clear();

  // A guest leaves the id at 0, as its data can only go to the host. The last argument is the
  // channel, chosen differently in each direction to show that the relay keeps it.
  guest.Send(relay::SendDataPacket{kData, 0}, 1);
  host.Send(relay::SendDataPacket{kData, guestId}, 0);
  host.Send(relay::SendDataPacket{kData, 99}, 0);  // no such guest: dropped
  rig.Step(3);
  ASSERT_EQ(host.All().size(), 1u);
  EXPECT_EQ(host.All()[0].channel, 1);
  // The relay fills in the sender's id, so the host can tell which guest the data came from; the
  // guest had sent 0.
  EXPECT_EQ(host.Last<relay::GetDataPacket>()->relayId, guestId);
  ASSERT_EQ(guest.All().size(), 1u);
  EXPECT_EQ(guest.All()[0].channel, 0);
  // The two payload bytes close the packet: a guest's copy names no sender, since its data can
  // only come from the host.
  EXPECT_EQ(guest.All()[0].bytes, (std::vector<std::uint8_t>{0x06, 0x02, 0, 0, 0, 0x9a, 0xb8}));
  // Data goes to the addressed guest alone, not to everyone in the room.
  EXPECT_TRUE(other.All().empty());
}

// Ends a guest's stay in each possible way and checks who is told. The host hears of a guest's
// going, unless that notice is switched off. A guest gets ServerLeft when it is kicked or when the
// room ends with its host, but not for leaving by itself.
TEST_F(RelayServerTest, LeavingKickingAndLosses) {
  enum class Event { GuestLeaves, HostKicks, GuestLost, HostLeaves, HostLost };
  struct Case {
    const char* name;
    Event event;
    bool omitPlayerDisconnected;
    // How many PlayerDisconnected packets the host gets.
    std::size_t hostGets9;
    // How many ServerLeft packets the guest gets.
    std::size_t guestGets8;
    bool roomStays;
  };
  const Case cases[] = {
      {"guest leaves", Event::GuestLeaves, false, 1, 0, true},
      {"host kicks", Event::HostKicks, false, 1, 1, true},
      {"guest lost", Event::GuestLost, false, 1, 0, true},
      {"guest lost, 9 omitted", Event::GuestLost, true, 0, 0, true},
      {"host leaves", Event::HostLeaves, false, 0, 1, false},
      {"host lost", Event::HostLost, false, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RelayMemoryRig local;
    local.Relay().SetOmitPlayerDisconnected(c.omitPlayerDisconnected);
    RelayTestClient& host = local.AuthenticatedClient();
    const std::string code = local.Host(host);
    RelayTestClient& guest = local.AuthenticatedClient();
    local.Join(guest, code);
    const int guestId = local.RelayIdOf(guest);
    // Clears after the join, so the counts below belong to the event alone.
    host.Clear();
    guest.Clear();
    switch (c.event) {
      case Event::GuestLeaves: guest.Send(relay::LeaveRoomPacket{}); break;
      case Event::HostKicks: host.Send(relay::KickPlayerPacket{guestId}); break;
      // Closing the connection from the relay's side stands for a device that drops out without
      // saying so. HostLost below does the same to the host.
      case Event::GuestLost: local.Relay().Close(guestId); break;
      case Event::HostLeaves: host.Send(relay::LeaveRoomPacket{}); break;
      case Event::HostLost: local.Relay().Close(local.RelayIdOf(host)); break;
    }
    local.Step(4);
    EXPECT_EQ(host.Count(Op(OpCodes::PlayerDisconnected)), c.hostGets9);
    // Only looked at when a notice is due; otherwise Last() would have no packet to give.
    if (c.hostGets9) {
      EXPECT_EQ(host.Last<relay::PlayerDisconnectedPacket>()->relayId, guestId);
    }
    EXPECT_EQ(guest.Count(Op(OpCodes::ServerLeft)), c.guestGets8);
    EXPECT_EQ(local.Relay().RoomOf(code).has_value(), c.roomStays);
    if (c.roomStays) {
      // A room that outlives its guest must no longer list it, or the seat would stay taken.
      EXPECT_TRUE(local.Relay().RoomOf(code)->guests.empty());
    }
  }
}

TEST_F(RelayServerTest, UpdatesOnlyTheFlaggedFields) {
  RelayTestClient& host = rig.AuthenticatedClient();
  const std::string code = rig.Host(host);
  // Every field is optional, in the order name, data, public, player limit. An empty one means
  // "leave as it is", which differs from setting an empty string or false.
  host.Send(relay::UpdateRoomDataPacket{std::optional<std::string>("X"), {}, {}, {}});
  rig.Step(3);
  auto room = *relay.RoomOf(code);
  EXPECT_EQ(room.name, "X");
  EXPECT_EQ(room.data, "Map 1");
  EXPECT_TRUE(room.isPublic);
  host.Send(relay::UpdateRoomDataPacket{{}, std::optional<std::string>("Map 2"), false, 4});
  // The second update leaves the name out, so "X" from the first has to survive it.
  rig.Step(3);
  room = *relay.RoomOf(code);
  EXPECT_EQ(room.name, "X");
  EXPECT_EQ(room.data, "Map 2");
  EXPECT_FALSE(room.isPublic);
  EXPECT_EQ(room.maxPlayers, 4);
  // A private room vanishes from the public list but can still be found by its code, as the lookup
  // above shows.
  EXPECT_TRUE(relay.PublicRooms().empty());
}

// The delay applies to forwarded data only. The guest sends two packets and then leaves, and the
// host hears of the leave first.
TEST_F(RelayServerTest, ForwardDelayHoldsDataInOrderButNotControl) {
  RelayTestClient& host = rig.AuthenticatedClient();
  const std::string code = rig.Host(host);
  RelayTestClient& guest = rig.AuthenticatedClient();
  rig.Join(guest, code);
  host.Clear();
  relay.SetForwardDelay(0.5);
  const std::vector<std::uint8_t> first = {1};
  const std::vector<std::uint8_t> second = {2};
  guest.Send(relay::SendDataPacket{first, 0});
  guest.Send(relay::SendDataPacket{second, 0});
  guest.Send(relay::LeaveRoomPacket{});
  // Three steps are far shorter than the delay of 0.5 second: the leave is through, the data are
  // still held.
  rig.Step(3);
  EXPECT_EQ(host.Count(Op(OpCodes::PlayerDisconnected)), 1u);
  EXPECT_EQ(host.Count(Op(OpCodes::GetData)), 0u);
  // Moves past the delay. Both packets must be delivered although their sender has already left
  // the room.
  rig.StepSeconds(0.6);
  ASSERT_EQ(host.Count(Op(OpCodes::GetData)), 2u);
  // The data arrive after the leave, in their order.
  const auto& all = host.All();
  // The payload starts at index 5 here, so this is the single byte each packet carried: 1, then 2.
  EXPECT_EQ(all[all.size() - 2].bytes[5], 1);
  EXPECT_EQ(all[all.size() - 1].bytes[5], 2);
}

TEST_F(RelayServerTest, LanOfferAndFallback) {
  RelayTestClient& host = rig.AuthenticatedClient();
  host.SetReceiver(relay::PacketReceiver::Host);
  host.Send(relay::CreateRoomPacket{6, "Room", true, "Map 1", true, "127.0.0.3", false, 7000});
  rig.Step(3);
  RelayTestClient& guest = rig.AuthenticatedClient();
  host.Clear();
  guest.Clear();
  // Asks for a direct connection and gives the guest's own address, which the relay passes on to
  // the host with port 0.
  guest.Send(relay::JoinServerPacket{"AB12", true, true, "127.0.0.4"});
  rig.Step(3);
  EXPECT_EQ(guest.Texts(), std::vector<std::string>{R"(DirectConnectIP {address "127.0.0.3", port 7000, punch false})"});
  EXPECT_EQ(host.Texts(), std::vector<std::string>{R"(DirectConnectIP {address "127.0.0.4", port 0, punch false})"});
  EXPECT_EQ(relay.RoomOf("AB12")->offered, std::vector<int>{rig.RelayIdOf(guest)});
  // An offered guest already takes up a seat although it isn't a relay member yet: host plus one
  // offer makes 2.
  EXPECT_EQ(relay.PublicRooms()[0].currentPlayers(), 2);

  // The fallback makes it a relay member, once.
  guest.Send(relay::JoinServerPacket{"AB12", false, false, std::nullopt});
  guest.Send(relay::JoinServerPacket{"AB12", false, false, std::nullopt});
  rig.Step(3);
  const auto room = *relay.RoomOf("AB12");
  EXPECT_EQ(room.guests, std::vector<int>{rig.RelayIdOf(guest)});
  // The guest was moved from one list to the other, so it isn't counted twice.
  EXPECT_TRUE(room.offered.empty());
  EXPECT_EQ(host.Count(Op(OpCodes::ServerJoined)), 1u);
  EXPECT_EQ(guest.Count(Op(OpCodes::ServerJoined)), 1u);
  EXPECT_EQ(guest.Count(Op(OpCodes::ServerLeft)), 1u);  // the repeat: already in a room
}

// An offer needs everything at once: a policy that allows it, a host and a guest that can both
// connect directly, and a usable guest address. If one is missing, the guest gets a plain join
// through the relay instead. Under Punch both public endpoints must be known too, and no device
// here has sent a punch.
TEST_F(RelayServerTest, OffersFollowThePolicy) {
  struct Case {
    const char* name;
    tools::OfferPolicy policy;
    bool hostDirect;
    const char* guestAddress;
    bool guestDirect;
    bool offer;  // else a plain join
  };
  const Case cases[] = {
      {"none", tools::OfferPolicy::None, true, "127.0.0.4", true, false},
      {"lan", tools::OfferPolicy::Lan, true, "127.0.0.4", true, true},
      {"guest without address", tools::OfferPolicy::Lan, true, "0.0.0.0", true, false},
      {"guest not direct-capable", tools::OfferPolicy::Lan, true, "127.0.0.4", false, false},
      {"host not direct-capable", tools::OfferPolicy::Lan, false, "127.0.0.4", true, false},
      {"punch without endpoints", tools::OfferPolicy::Punch, true, "127.0.0.4", true, false},
      {"unreachable", tools::OfferPolicy::Unreachable, true, "127.0.0.4", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RelayMemoryRig local;
    local.Relay().SetOffer(c.policy);
    RelayTestClient& host = local.AuthenticatedClient();
    host.Send(relay::CreateRoomPacket{6, "Room", true, "", c.hostDirect, c.hostDirect ? "127.0.0.3" : "0.0.0.0",
                                      false, 7000});
    local.Step(3);
    RelayTestClient& guest = local.AuthenticatedClient();
    guest.Send(relay::JoinServerPacket{"AB12", c.guestDirect, true, c.guestAddress});
    local.Step(3);
    // Exactly one of the two answers is sent: the offer or the join, never both.
    EXPECT_EQ(guest.Count(Op(OpCodes::DirectConnectIP)), c.offer ? 1u : 0u);
    EXPECT_EQ(guest.Count(Op(OpCodes::ServerJoined)), c.offer ? 0u : 1u);
    if (c.policy == tools::OfferPolicy::Unreachable) {
      const auto offer = guest.Last<relay::DirectConnectIPPacket>();
      EXPECT_EQ(offer->address, "127.0.0.5");
      EXPECT_GT(offer->port, 0);
      EXPECT_EQ(host.Count(Op(OpCodes::DirectConnectIP)), 0u);
    }
  }
}

// Authenticating one device and hosting one room gives a short exchange whose packets can be
// checked one by one.
TEST_F(RelayServerTest, PacketLogHasEveryPacketWithTheKeyRedacted) {
  RelayTestClient& host = rig.AuthenticatedClient();
  rig.Host(host);
  const auto entries = relay.PacketLog().Entries();
  std::vector<std::string> lines;
  for (const auto& e : entries) {
    lines.push_back(e.Line());
    EXPECT_EQ(e.Line().find("Demo Relay Word"), std::string::npos);
  }
  // ASSERT, because the checks below index into the entries.
  ASSERT_EQ(entries.size(), 5u);  // 13 out, 14 in, 17 out, 7 in, 10 out
  EXPECT_EQ(entries[0].op, Op(OpCodes::AuthenticationRequest));
  EXPECT_TRUE(entries[0].outgoing);
  EXPECT_EQ(entries[1].fields, "AuthenticationResponse {key <redacted>}");
  EXPECT_EQ(entries[4].fields, R"(RoomCreated {code "AB12"})");
  // The relay's text log is separate from the packet log, so it is searched for the key as well.
  for (const auto& line : relay.LogLines()) EXPECT_EQ(line.find("Demo Relay Word"), std::string::npos) << line;
}

TEST_F(RelayServerTest, BadPacketsAreLoggedAndDropped) {
  RelayTestClient& host = rig.AuthenticatedClient();
  // Opcode 7 is CreateRoom; the bytes stop after the start of its fields, so decoding runs out of
  // data.
  const std::vector<std::uint8_t> cut = {0x07, 0x06, 0x00};
  host.SendBytes(cut);
  rig.Step(3);
  // The packet is dropped as a whole: what could be read of it creates no room. AB12 is therefore
  // still unused when the same device hosts properly below.
  EXPECT_TRUE(relay.Rooms().empty());
  const auto lines = relay.LogLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("bad packet") != std::string::npos; }));
  // The relay goes on with the next one.
  EXPECT_EQ(rig.Host(host), "AB12");
}

// SendRaw passes bytes through as they are, so a test can send what the packet types couldn't
// express. CloseAll then ends every connection.
TEST_F(RelayServerTest, SendRawAndCloseAll) {
  RelayTestClient& a = rig.AuthenticatedClient();
  RelayTestClient& b = rig.AuthenticatedClient();
  a.Clear();
  const std::vector<std::uint8_t> raw = {0xff, 0x01};
  EXPECT_TRUE(relay.SendRaw(rig.RelayIdOf(a), raw, 1));
  // No client has id 99, which is reported through the return value and doesn't throw.
  EXPECT_FALSE(relay.SendRaw(99, raw, 0));
  rig.Step(3);
  ASSERT_EQ(a.All().size(), 1u);
  EXPECT_EQ(a.All()[0].bytes, raw);
  EXPECT_EQ(a.All()[0].channel, 1);
  relay.CloseAll();
  rig.Step(3);
  // Each device sees one disconnect, and the relay forgets both.
  EXPECT_EQ(a.Disconnects(), 1);
  EXPECT_EQ(b.Disconnects(), 1);
  EXPECT_TRUE(relay.ClientIds().empty());
}

}  // namespace

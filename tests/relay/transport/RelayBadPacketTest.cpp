// Outside packets the relay sends a device, in each of its roles, over the in-memory transport: cut,
// malformed or out-of-place packets are logged or ignored and change nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "relay/NatPuncher.h"
#include "relay/protocol/OpCodes.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/RelayPacketFormat.h"
#include "tests/support/RelayGoldenPackets.h"
#include "tests/support/RelayHex.h"
#include "tests/support/RelayPunchPorts.h"
#include "tests/support/RelayTestSession.h"

namespace {

using relay::OpCodes;
using testsupport::RelayHex;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;
using Bytes = std::vector<std::uint8_t>;

int Op(OpCodes op) { return static_cast<int>(op); }

// What a packet must not change: flags, maps, room code, list and the layer's events.
std::string Snapshot(RelayTestPeer& peer) {
  auto& t = peer.Vtr();
  std::ostringstream out;
  out << "available " << t.Available() << " auth " << t.IsAuthenticated() << " client " << t.IsClient() << " direct "
      << t.DirectConnected() << " server " << t.ServerActive() << " relayMembers " << t.RelayMemberCount()
      << " directMembers " << t.DirectMemberCount() << " serverId '" << t.serverId << "' list";
  for (const auto& room : t.relayServerList) out << " " << room.serverId;
  out << " slots";
  for (const auto& slot : peer.Manager().slots) out << " | " << slot;
  return out.str();
}

// The device under test is the host in HostWithTwo and the first guest in the other roles.
// JoiningGuest is left just short of joining by the constructor; Deliver starts the join itself,
// so that the test's packets arrive while it is unanswered.
enum class Role { Idle, Authenticated, HostWithTwo, JoiningGuest, JoinedGuest };

const char* RoleName(Role role) {
  switch (role) {
    case Role::Idle: return "idle";
    case Role::Authenticated: return "authenticated";
    case Role::HostWithTwo: return "host with two members";
    case Role::JoiningGuest: return "joining guest";
    case Role::JoinedGuest: return "joined guest";
  }
  return "?";
}

// One device in one role; packets go to it straight from the relay.
class RoleRig {
 public:
  // Builds the session in stages and stops at the one the role needs: connected, authenticated,
  // room open, guests joined. Each stage waits for its effect, because later steps such as a join
  // need the room to exist.
  explicit RoleRig(Role role) : role_(role), session_(testsupport::RelayLink::Memory) {
    // This has to be set before the peers are added, or the relay could already have asked them to
    // authenticate.
    if (role == Role::Idle) session_.Relay().SetAuthRequest(tools::AuthRequestMode::Never);
    // The order matters: the relay numbers the devices as they are added, and DeviceRelayId counts
    // on host 1 and first guest 2.
    host_ = &session_.AddHost();
    guest_ = &session_.AddGuest();
    guest2_ = &session_.AddGuest();
    if (role == Role::Idle) {
      // An idle device has no event to wait for, so a fixed number of steps stands in.
      session_.Step(5);
      return;
    }
    // Connected before authentication so that no update is missed. Each of the three devices gets
    // one list, which makes 3; a list that came in later would alter the snapshot and look like
    // the work of a bad packet.
    for (RelayTestPeer* peer : {host_, guest_, guest2_}) {
      peer->Vtr().serverListUpdated.Connect([this] { ++lists_; });
    }
    EXPECT_TRUE(session_.Authenticate());
    // The room list that authentication asks for comes on the network worker: have it in first.
    EXPECT_TRUE(session_.StepUntil([&] { return lists_ == 3; }));
    if (role == Role::Authenticated) return;
    host_->StartHost();
    EXPECT_TRUE(session_.StepUntil([&] { return !host_->Vtr().serverId.empty(); }));
    if (role == Role::HostWithTwo) {
      for (RelayTestPeer* g : {guest_, guest2_}) {
        g->StartClient("AB12");
        EXPECT_TRUE(session_.StepUntil([&] { return g->Client().Connected(); }));
      }
      // The host counts its own connection as well, so two guests make 3 and the single guest
      // below makes 2.
      EXPECT_TRUE(session_.StepUntil([&] { return host_->Server().ConnectionCount() == 3; }));
    } else if (role == Role::JoinedGuest) {
      guest_->StartClient("AB12");
      // Both ends are awaited, since the guest can be connected before the host has counted it, or
      // the other way round.
      EXPECT_TRUE(session_.StepUntil([&] { return guest_->Client().Connected() && host_->Server().ConnectionCount() == 2; }));
    }
  }

  RelayTestPeer& Device() { return role_ == Role::HostWithTwo ? *host_ : *guest_; }
  // Must agree with Device(): tests use it to decode a packet just as the device will.
  relay::PacketReceiver Receiver() const {
    return role_ == Role::HostWithTwo ? relay::PacketReceiver::Host : relay::PacketReceiver::Guest;
  }
  int DeviceRelayId() { return role_ == Role::HostWithTwo ? 1 : 2; }
  RelayTestSession& Session() { return session_; }

  // Sends the packets to the device and lets it read them; returns the snapshot from before.
  std::string Deliver(const std::vector<Bytes>& packets) {
    if (role_ == Role::JoiningGuest) guest_->StartClient("AB12");  // the answer comes a frame after these
    // Taken after StartClient, so that the changes made by the join itself are not blamed on the
    // packets.
    const std::string before = Snapshot(Device());
    for (const auto& p : packets) session_.Relay().SendRaw(DeviceRelayId(), p);
    // A single step is enough to read the packets, and it ends before a joining guest has its
    // answer, which would change the snapshot.
    session_.Step(1);
    return before;
  }

 private:
  Role role_;
  RelayTestSession session_;
  RelayTestPeer* host_ = nullptr;
  RelayTestPeer* guest_ = nullptr;
  RelayTestPeer* guest2_ = nullptr;
  int lists_ = 0;
};

const Role kRoles[] = {Role::Idle, Role::Authenticated, Role::HostWithTwo, Role::JoiningGuest, Role::JoinedGuest};

TEST(RelayBadPackets, EveryGoldenPacketCutShortChangesNothing) {
  for (const Role role : kRoles) {
    SCOPED_TRACE(RoleName(role));
    RoleRig rig(role);
    std::vector<Bytes> cut;
    for (const auto& row : testsupport::RelayGoldenRows()) {
      for (std::size_t n = 0; n < row.bytes.size(); ++n) {
        Bytes prefix(row.bytes.begin(), row.bytes.begin() + static_cast<long>(n));
        // A prefix that is itself a whole packet for this receiver is not a cut one.
        if (relay::RelayPacketCodec::Decode(prefix, rig.Receiver()).packet) continue;
        cut.push_back(std::move(prefix));
      }
    }
    // The tests compare the growth of this count, so warnings from the setup do not matter.
    const std::size_t warningsBefore = rig.Session().CountLines("VTR | Bad relay packet");
    const std::string before = rig.Deliver(cut);
    EXPECT_EQ(Snapshot(rig.Device()), before);
    // One warning for each cut packet: none is dropped silently and none is reported twice.
    EXPECT_EQ(rig.Session().CountLines("VTR | Bad relay packet") - warningsBefore, cut.size());
    // Each row gives one prefix of length 0, which has no op to name and is logged with a question
    // mark. Here the total is compared, so the setup must not have logged an empty packet.
    EXPECT_EQ(rig.Session().CountLines("VTR | Bad relay packet ?: empty packet."), testsupport::RelayGoldenRows().size());
  }
}

TEST(RelayBadPackets, OutsideCountsAndUnknownOpsAreRefusedOrIgnored) {
  struct Case {
    const char* hex;
    bool refused;  // else ignored without a word
  };
  // The refused packets have known ops with counts that do not fit: 0a with one unit needs two
  // bytes and has one, 0e with three units needs six and has two. The last case has a bad count
  // behind op 01, but it is ignored because nothing after that op is read.
  const Case cases[] = {
      {"0a ff ff ff ff", true},    {"0a ff ff ff 7f", true},      {"0a 01 00 00 00 41", true},
      {"06 ff ff ff ff", true},    {"06 09 00 00 00 9a b8", true}, {"15 ff ff ff ff", true},
      {"0e 03 00 00 00 41 00", true},
      {"00", false}, {"01", false}, {"04", false}, {"0f", false}, {"10", false}, {"13", false}, {"16", false},
      {"c7", false}, {"c8", false}, {"ff", false}, {"01 ff ff ff ff", false},
  };
  for (const Role role : kRoles) {
    SCOPED_TRACE(RoleName(role));
    RoleRig rig(role);
    std::vector<Bytes> packets;
    std::size_t refused = 0;
    for (const auto& c : cases) {
      packets.push_back(RelayHex(c.hex));
      if (c.refused) ++refused;
    }
    const std::size_t warningsBefore = rig.Session().CountLines("VTR | Bad relay packet");
    const std::string before = rig.Deliver(packets);
    EXPECT_EQ(Snapshot(rig.Device()), before);
    // The equality works both ways: each refused packet logs one warning, and the ignored ones log
    // none.
    EXPECT_EQ(rig.Session().CountLines("VTR | Bad relay packet") - warningsBefore, refused);
  }
}

TEST(RelayBadPackets, OutOfPlacePacketsAreIgnored) {
  {
    SCOPED_TRACE("host with two members");
    RoleRig rig(Role::HostWithTwo);
    // The ids come from the relay, so that the repeated join below names a member the host really
    // has. 99 is not one of them.
    const auto members = rig.Session().Relay().RoomOf("AB12")->guests;
    ASSERT_EQ(members.size(), 2u);
    std::vector<Bytes> packets = {
        relay::RelayPacketCodec::Encode(relay::GetDataPacket{Bytes{0x9a, 0xb8}, 99}),  // unknown sender
        relay::RelayPacketCodec::Encode(relay::PlayerDisconnectedPacket{99}),
        relay::RelayPacketCodec::Encode(relay::ServerJoinedPacket{members[0]}),  // a duplicate
        relay::RelayPacketCodec::Encode(relay::ServerLeftPacket{}),              // 8 to a host
    };
    const std::string before = rig.Deliver(packets);
    EXPECT_EQ(Snapshot(rig.Device()), before);
    // The repeated join reaches the host's map of members, whose Add refuses it with this text.
    // Exactly one such line shows that the other three packets did not try to add a member.
    EXPECT_EQ(rig.Session().CountLines("Duplicate first or second"), 1u);
  }
  // JoiningGuest is left out because for it ServerJoined is the awaited answer and would rightly
  // change its state.
  for (const Role role : {Role::Authenticated, Role::JoinedGuest}) {
    SCOPED_TRACE(RoleName(role));
    RoleRig rig(role);
    std::vector<Bytes> packets = {
        relay::RelayPacketCodec::Encode(relay::ServerJoinedPacket{7}),      // 5 again, or while idle
        relay::RelayPacketCodec::Encode(relay::RoomCreatedPacket{"ZZ99"}),  // 10 while not hosting
        relay::RelayPacketCodec::Encode(relay::PlayerDisconnectedPacket{3}),
    };
    const std::string before = rig.Deliver(packets);
    EXPECT_EQ(Snapshot(rig.Device()), before);
  }
}

TEST(RelayBadPackets, BadOffersAreIgnoredAndAJoiningGuestFallsBack) {
  const std::vector<relay::RelayPacket> offers = {
      relay::DirectConnectIPPacket{"not-an-ip", 7000, false},
      relay::DirectConnectIPPacket{std::nullopt, 7000, false},
      relay::DirectConnectIPPacket{"127.0.0.3", -1, false},
      relay::DirectConnectIPPacket{"127.0.0.3", 70000, false},
  };
  for (const auto& offer : offers) {
    SCOPED_TRACE(relay::RelayPacketFormat::Describe(offer));
    RoleRig rig(Role::JoiningGuest);
    RelayTestPeer& guest = rig.Device();
    guest.Sent()->ClearSent();
    const std::size_t warnings = rig.Session().CountLines("VTR | Bad relay packet 21");
    rig.Deliver({relay::RelayPacketCodec::Encode(offer)});
    EXPECT_EQ(rig.Session().CountLines("VTR | Bad relay packet 21") - warnings, 1u);
    ASSERT_EQ(guest.Sent()->SentCount(Op(OpCodes::JoinServer)), 2u);  // the join, then the fallback
    EXPECT_EQ(guest.Sent()->LastSent(Op(OpCodes::JoinServer)), RelayHex("02 04 00 00 00 41 00 42 00 31 00 32 00 00"));
    EXPECT_FALSE(guest.Vtr().DirectConnected());
  }
}

TEST(RelayBadPackets, BadPunchRequestsAndPunchOffersBeforeThemFallBack) {
  auto settings = RelayTestSession::Defaults();
  settings.punchService = false;  // no punch request of its own: the test sends them
  const testsupport::RelayPunchPorts hostPorts("127.0.0.3");
  const testsupport::RelayPunchPorts guestPorts("127.0.0.4");
  RelayTestSession session(testsupport::RelayLink::Memory, settings);
  RelayTestPeer& host = session.AddHost(true, hostPorts.Punching());
  RelayTestPeer& guest = session.AddGuest(true, guestPorts.Punching());
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));

  const std::string longToken(73, 't');
  session.Relay().SendRaw(2, relay::RelayPacketCodec::Encode(relay::RequestNATConnectionPacket{longToken, 7776}));
  session.Relay().SendRaw(2, relay::RelayPacketCodec::Encode(relay::RequestNATConnectionPacket{"tok", -1}));
  session.Step(3);
  EXPECT_EQ(session.CountLines("VTR | Bad relay packet 20"), 2u);
  EXPECT_FALSE(guest.Vtr().Nat().HasSocket());

  guest.StartClient("AB12");
  guest.Sent()->ClearSent();
  session.Relay().SendRaw(2, relay::RelayPacketCodec::Encode(relay::DirectConnectIPPacket{"127.0.0.3", 16000, true}));
  session.Step(1);
  EXPECT_EQ(session.CountLines("VTR | Punch offer without a NAT socket; joining through the relay."), 1u);
  ASSERT_EQ(guest.Sent()->SentCount(Op(OpCodes::JoinServer)), 1u);
  EXPECT_EQ(guest.Sent()->LastSent(Op(OpCodes::JoinServer)), RelayHex("02 04 00 00 00 41 00 42 00 31 00 32 00 00"));
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected(); }));
  EXPECT_FALSE(guest.Vtr().DirectConnected());
}

}  // namespace

// The relay's punch service on a real UDP socket on loopback: punch requests name each device's public
// endpoint, which a punch offer then hands to the other side; keep-alives are counted.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/net/socket/IoThread.h"
#include "platform/net/socket/UdpSocket.h"
#include "relay/protocol/OpCodes.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "tests/support/RelayMemoryRig.h"

namespace {

using relay::OpCodes;
using testsupport::RelayMemoryRig;
using testsupport::RelayTestClient;

// Both settings are needed: the service learns the public endpoints from punch requests, and the
// Punch policy makes a join use them for an offer.
tools::RelayServerSettings WithPunch() {
  auto settings = RelayMemoryRig::Defaults();
  settings.punchService = true;
  settings.address = "127.0.0.1";
  settings.offer = tools::OfferPolicy::Punch;
  return settings;
}

class RelayPunchTest : public ::testing::Test {
 protected:
  // A device's NAT socket: bound on its own loopback address, sending its token to the relay.
  std::shared_ptr<net::UdpSocket> Nat(const char* address) {
    auto socket = net::UdpSocket::Create(io);
    // Bind returns an error that is empty on success, hence EXPECT_FALSE. Port 0 lets the system
    // choose; LocalEndpoint() tells the number later.
    EXPECT_FALSE(socket->Bind(*net::IpEndpoint::From(address, 0)));
    return socket;
  }
  // The token ties the datagram to a device: the relay knows the device from its other connection
  // and takes the datagram's sender as its public endpoint. Only the written part of the buffer is
  // sent.
  void Punch(net::UdpSocket& socket, const std::string& token) {
    std::uint8_t buffer[160];
    relay::VTRWriter writer(buffer);
    relay::RelayPacketCodec::WritePunchRequest(writer, {token});
    socket.SendTo(Relay(), writer.Written());
  }
  net::IpEndpoint Relay() { return *net::IpEndpoint::From("127.0.0.1", rig.Relay().PunchPort()); }
  // Steps the relay until the condition holds, under a wall-clock cap against hangs.
  bool StepUntil(const std::function<bool()>& done) {
    // The datagrams cross a real socket, so a fixed number of steps could be over before they
    // arrive.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rig.Step();
    }
    return true;
  }
  // Works only for a client that has already received its NAT request; both dereferences rely on
  // it. Take the token before calling Clear().
  std::string TokenOf(RelayTestClient& client) { return *client.Last<relay::RequestNATConnectionPacket>()->token; }

  // Declared before the rig and thus destroyed after it. The sockets made on it are locals of a
  // test, so they are gone even earlier.
  net::IoThread io;
  RelayMemoryRig rig{WithPunch()};
};

TEST_F(RelayPunchTest, AuthenticationHandsOutATokenAndThePunchPort) {
  RelayTestClient& device = rig.AuthenticatedClient();
  const auto request = device.Last<relay::RequestNATConnectionPacket>();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->port, rig.Relay().PunchPort());
  EXPECT_FALSE(request->token.value_or("").empty());
}

TEST_F(RelayPunchTest, PunchOfferGivesEachSideTheOthersPublicEndpoint) {
  RelayTestClient& host = rig.AuthenticatedClient();
  RelayTestClient& guest = rig.AuthenticatedClient();
  auto hostNat = Nat("127.0.0.3");
  auto guestNat = Nat("127.0.0.4");
  Punch(*hostNat, TokenOf(host));
  Punch(*guestNat, TokenOf(guest));
  // The relay must know both endpoints before the join, since a Punch policy without them falls
  // back to a plain join.
  ASSERT_TRUE(StepUntil([&] {
    return rig.Relay().Client(rig.RelayIdOf(host))->punchEndpoint && rig.Relay().Client(rig.RelayIdOf(guest))->punchEndpoint;
  }));
  host.Send(relay::CreateRoomPacket{6, "Room", true, "", true, "127.0.0.3", true, 0});
  rig.Step(3);
  // Drops what came before the join, so the checks below see only what the join caused.
  host.Clear();
  guest.Clear();
  guest.Send(relay::JoinServerPacket{"AB12", true, true, "127.0.0.4"});
  rig.Step(3);
  const auto toGuest = guest.Last<relay::DirectConnectIPPacket>();
  const auto toHost = host.Last<relay::DirectConnectIPPacket>();
  ASSERT_TRUE(toGuest && toHost);
  EXPECT_EQ(toGuest->address, "127.0.0.3");
  // The room was created with port 0, so this number can only have come from the host's punch: it
  // is the port its socket was really bound to.
  EXPECT_EQ(toGuest->port, hostNat->LocalEndpoint().port);
  EXPECT_TRUE(toGuest->usePunch);
  EXPECT_EQ(toHost->address, "127.0.0.4");
  EXPECT_EQ(toHost->port, guestNat->LocalEndpoint().port);
  // An offer takes the place of joining through the relay, so the guest isn't told that it joined.
  EXPECT_EQ(guest.Count(static_cast<int>(OpCodes::ServerJoined)), 0u);
}

TEST_F(RelayPunchTest, DroppedPunchesLeaveAPlainJoin) {
  // Set before any punch is sent, so neither endpoint becomes known.
  rig.Relay().SetDropPunch(true);
  RelayTestClient& host = rig.AuthenticatedClient();
  RelayTestClient& guest = rig.AuthenticatedClient();
  auto hostNat = Nat("127.0.0.3");
  auto guestNat = Nat("127.0.0.4");
  Punch(*hostNat, TokenOf(host));
  Punch(*guestNat, TokenOf(guest));
  // There is no condition to wait for, as dropped punches leave no endpoint behind. The steps just
  // give the datagrams time to arrive.
  rig.Step(20);
  host.Send(relay::CreateRoomPacket{6, "Room", true, "", true, "127.0.0.3", true, 0});
  rig.Step(3);
  guest.Send(relay::JoinServerPacket{"AB12", true, true, "127.0.0.4"});
  rig.Step(3);
  EXPECT_EQ(guest.Count(static_cast<int>(OpCodes::DirectConnectIP)), 0u);
  EXPECT_EQ(guest.Count(static_cast<int>(OpCodes::ServerJoined)), 1u);
}

TEST_F(RelayPunchTest, KeepAlivesAreCountedPerDevice) {
  RelayTestClient& device = rig.AuthenticatedClient();
  auto nat = Nat("127.0.0.3");
  Punch(*nat, TokenOf(device));
  // The endpoint has to be known first: a keep-alive is a single zero byte without a token, so the
  // relay can match it to a device only by its sender.
  ASSERT_TRUE(StepUntil([&] { return rig.Relay().Client(rig.RelayIdOf(device))->punchEndpoint.has_value(); }));
  const std::uint8_t keepAlive[1] = {0};
  nat->SendTo(Relay(), keepAlive);
  nat->SendTo(Relay(), keepAlive);
  // This address never punched, so its keep-alive belongs to no device and goes into the stray
  // count, leaving the device's at 2.
  auto stranger = Nat("127.0.0.9");
  stranger->SendTo(Relay(), keepAlive);
  ASSERT_TRUE(StepUntil([&] { return rig.Relay().KeepAlives(rig.RelayIdOf(device)) == 2 && rig.Relay().StrayKeepAlives() == 1; }));
}

}  // namespace

// The transport's own rules over the in-memory relay link: creation checks, busy joins and hosts, the
// join limit, the packet size, the heartbeat and the key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/TcpTransport.h"
#include "relay/protocol/OpCodes.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RelayTestSession.h"

namespace {

using relay::OpCodes;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;

// Checks the transport's decisions at its edges: what it refuses, what it logs and what it sends
// or holds back. Most tests open a session on the in-memory link, bring a host or guest to a
// certain state, then call the transport and compare log lines, sent op codes and the relay's
// rooms. The records of sent packets are cleared just before the step under test where earlier
// traffic could count. Creation is tested on bare nodes, which are kept inactive until their
// components are set up.
int Op(OpCodes op) { return static_cast<int>(op); }

TEST(RelayTransportRules, CreationRefusesARelayInsideARelayAndPunchWithoutEnet) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  // These errors are announced before the code that logs them runs. The first belongs to the
  // nested relay, the other two to the modules at the end.
  session.ExpectError("Haha real funny... Use a different transport.");
  session.ExpectError("Direct Connect Transport is null!");
  session.ExpectError("Direct Connect Transport Cannot be the relay, silly. :P");
  testsupport::HeadlessEngine engine("creation");
  engine::Node* node = engine::Node::Create("Relay");
  // Creation waits for activation, so both components can be added and linked before their checks
  // run. Activating first would check them without the link.
  node->SetActive(false);
  auto* inner = node->AddComponent<relay::VantorTransport>();
  auto* outer = node->AddComponent<relay::VantorTransport>();
  // Keeps the test to the creation checks, with no attempt to reach a relay.
  outer->connectOnCreation = false;
  inner->connectOnCreation = false;
  outer->clientToServerTransport = inner->Share();
  node->SetActive(true);
  EXPECT_EQ(session.CountLines("Haha real funny... Use a different transport."), 1u);

  // A module over TCP cannot punch: punch-through is switched off with a warning.
  engine::Node* tcpNode = engine::Node::Create("Tcp");
  tcpNode->SetActive(false);
  auto* module = tcpNode->AddComponent<relay::VTRDirectConnectModule>();
  module->directConnectTransport = std::make_shared<net::TcpTransport>();
  auto* vtr = tcpNode->AddComponent<relay::VantorTransport>();
  vtr->connectOnCreation = false;
  vtr->useNATPunch = true;
  tcpNode->SetActive(true);
  EXPECT_FALSE(vtr->useNATPunch);
  EXPECT_EQ(session.CountLines("VTR | NATPunch is turned on but the transport used does not support it. It will be disabled."), 1u);
  // The module keeps working as a direct transport; what it lacks is the port that punching needs,
  // so asking for it throws.
  EXPECT_TRUE(module->Usable());
  EXPECT_THROW(module->GetTransportPort(), engine::Error);

  // Modules whose creation failed count as absent.
  engine::Node* badNode = engine::Node::Create("Bad");
  badNode->SetActive(false);
  // Left without a transport, which gives the null error. The second module is handed the relay
  // transport itself, which gives the other one.
  auto* empty = badNode->AddComponent<relay::VTRDirectConnectModule>();
  auto* loop = badNode->AddComponent<relay::VTRDirectConnectModule>();
  auto* owner = badNode->AddComponent<relay::VantorTransport>();
  owner->connectOnCreation = false;
  loop->directConnectTransport = owner->Share();
  badNode->SetActive(true);
  EXPECT_FALSE(empty->Usable());
  EXPECT_FALSE(loop->Usable());
}

TEST(RelayTransportRules, DestroyingTheTransportUnderARunningHostIsSafe) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  RelayTestPeer& host = session.AddHost();
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  host.Do([&] { engine::Destroy(&host.Vtr()); });
  session.Step(5);
  EXPECT_FALSE(host.Server().Active());
  EXPECT_FALSE(host.Client().Active());
  EXPECT_EQ(host.World().ActiveTransport(), nullptr);
  EXPECT_EQ(host.Manager().transport, nullptr);
  // The manager lives on without a transport: a later host is local only.
  host.StartHost();
  session.Step(5);
  EXPECT_EQ(session.CountLines("The transport VantorTransport was destroyed while the network manager used it"), 1u);
}

TEST(RelayTransportRules, TheKeyComesFromTheEnvironmentAndIsNeverLogged) {
  // Set before the peers are created, as they take the key from here. The final 1 overwrites a
  // value that is already set.
  setenv("MURLO_RELAY_KEY", "Env Sekrit 42", 1);
  auto settings = RelayTestSession::Defaults();
  settings.authenticationKey = "Env Sekrit 42";
  {
    RelayTestSession session(testsupport::RelayLink::Memory, settings);
    RelayTestPeer& host = session.AddHost();
    RelayTestPeer& guest = session.AddGuest();
    // Removed once both peers exist, so the check below shows that they keep the key they read at
    // creation.
    unsetenv("MURLO_RELAY_KEY");
    EXPECT_EQ(host.Vtr().authenticationKey, "Env Sekrit 42");
    ASSERT_TRUE(session.Authenticate());
    host.StartHost();
    ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
    guest.StartClient("AB12");
    ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected(); }));
    // Losing the relay adds the disconnect messages and the status text to what is searched.
    session.Relay().CloseAll();
    session.Step(10);
    // Searches for one word of the key, so a log line that holds just part of it around that word
    // is caught too. The capture, the relay's log, its packet log and the status are searched
    // alike.
    for (const auto& e : session.Capture().Entries()) EXPECT_EQ(e.text.find("Sekrit"), std::string::npos) << e.text;
    for (const auto& line : session.Relay().LogLines()) EXPECT_EQ(line.find("Sekrit"), std::string::npos) << line;
    for (const auto& e : session.Relay().PacketLog().Entries()) EXPECT_EQ(e.Line().find("Sekrit"), std::string::npos);
    EXPECT_EQ(host.Vtr().serverStatus.find("Sekrit"), std::string::npos);
  }
  unsetenv("MURLO_RELAY_KEY");
}

TEST(RelayTransportRules, BusyJoinsAndHosts) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  RelayTestPeer& host = session.AddHost();
  RelayTestPeer& guest = session.AddGuest();
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.StartClient("AB12");
  ASSERT_TRUE(session.StepUntil([&] { return guest.Client().Connected(); }));

  session.ExpectError("Cannot connect while hosting/already connected!");
  // A guest asked to join again: logged, nothing sent, its live link left alone.
  guest.Sent()->ClearSent();
  int guestDrops = 0;
  // Swaps the networking layer's handler for a counter, so that a drop would be counted without
  // ending the client, and puts it back after the call.
  auto guestLayer = std::exchange(guest.Vtr().OnClientDisconnected, [&] { ++guestDrops; });
  guest.Do([&] { guest.Vtr().ClientConnect("CD34"); });
  guest.Vtr().OnClientDisconnected = std::move(guestLayer);
  EXPECT_EQ(guest.Sent()->SentCount(Op(OpCodes::JoinServer)), 0u);
  // The refused join must not report a disconnect, since that would tear down the live link the
  // guest still has.
  EXPECT_EQ(guestDrops, 0);
  EXPECT_TRUE(guest.Vtr().IsClient());
  // A guest asked to host: logged, no room.
  guest.Do([&] { guest.Vtr().ServerStart(); });
  EXPECT_EQ(session.CountLines("Cannot host while already hosting or connected!"), 1u);
  EXPECT_EQ(guest.Sent()->SentCount(Op(OpCodes::CreateRoom)), 0u);
  EXPECT_FALSE(guest.Vtr().ServerActive());
  // A host asked to join: logged and told its client ended.
  int hostDrops = 0;
  host.Sent()->ClearSent();
  auto hostLayer = std::exchange(host.Vtr().OnClientDisconnected, [&] { ++hostDrops; });
  host.Do([&] { host.Vtr().ClientConnect("CD34"); });
  host.Vtr().OnClientDisconnected = std::move(hostLayer);
  // Unlike the guest, the host has no relay join to protect, so the client that asked has to hear
  // that its attempt is over.
  EXPECT_EQ(hostDrops, 1);
  EXPECT_EQ(host.Sent()->SentCount(Op(OpCodes::JoinServer)), 0u);
  // One line from the guest's attempt and one from the host's.
  EXPECT_EQ(session.CountLines("Cannot connect while hosting/already connected!"), 2u);
}

TEST(RelayTransportRules, NoRelayMeansLocalHostingAndAnEndedJoin) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  RelayTestPeer& device = session.AddPeer({"offline", "127.0.0.3", nullptr, false, 0,
                                           [](relay::VantorTransport& t) { t.serverIP = "nowhere"; }});
  // Gives the attempt to reach the unusable address time to fail.
  session.Step(5);
  EXPECT_FALSE(device.Vtr().Available());
  device.StartHost();
  session.Step(3);
  // The two states differ on purpose: the game server runs for local play while the transport has
  // no room on a relay.
  EXPECT_TRUE(device.Server().Active());
  EXPECT_FALSE(device.Vtr().ServerActive());
  EXPECT_EQ(session.CountLines("Not connected to relay! Server failed to start."), 1u);
  device.StopHost();
  session.Step(3);
  device.StartClient("AB12");
  session.Step(3);
  // A join has nothing to fall back on without a relay, so the client ends.
  EXPECT_FALSE(device.Client().Active());
  EXPECT_EQ(session.CountLines("Not connected to relay!"), 2u);  // the host's line contains it too
}

TEST(RelayTransportRules, APlainJoinEndsAtTheJoinLimit) {
  auto settings = RelayTestSession::Defaults();
  settings.offer = tools::OfferPolicy::Unreachable;  // the guest is recorded and waits for its link
  RelayTestSession session(testsupport::RelayLink::Memory, settings);
  RelayTestPeer& host = session.AddHost(true);
  // The direct attempt gets a limit far beyond the test's length, so the join limit is what ends
  // the wait.
  RelayTestPeer& guest = session.AddGuest(true, [](relay::VantorTransport& t) { t.directConnectTimeout = 1000.0; });
  ASSERT_TRUE(session.Authenticate());
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  guest.Vtr().joinTimeout = 2.0;
  guest.StartClient("AB12");
  // With a limit of 2.0 seconds the client is still active at 1.5. The second step of 1.0 brings
  // it to 2.5, past the limit.
  session.StepSeconds(1.5);
  EXPECT_TRUE(guest.Client().Active());
  guest.Sent()->ClearSent();
  session.StepSeconds(1.0);
  EXPECT_FALSE(guest.Client().Active());
  EXPECT_EQ(session.CountLines("VTR | Join timed out."), 1u);
  // The relay had already recorded the guest, so giving up has to tell it, or the guest would stay
  // listed in the room.
  EXPECT_EQ(guest.Sent()->SentCount(Op(OpCodes::LeaveRoom)), 1u);
  EXPECT_FALSE(guest.Vtr().IsClient());
}

TEST(RelayTransportRules, PacketSizesLeaveRoomForTheRelayHeader) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  RelayTestPeer& host = session.AddHost(true);
  RelayTestPeer& guest = session.AddGuest();
  ASSERT_TRUE(session.Authenticate());
  // Both channels offer their link's limit less 9 bytes, kept back for the relay header, so a
  // message of the largest allowed size still fits once wrapped.
  EXPECT_EQ(guest.Vtr().GetMaxPacketSize(0), net::MemoryTransport::kMaxReliablePacket - 9);
  EXPECT_EQ(guest.Vtr().GetMaxPacketSize(1), net::MemoryTransport::kMaxUnreliablePacket - 9);
  // A host with a direct module may send either way, so its limit must not exceed that of the
  // direct transport.
  EXPECT_LE(host.Vtr().GetMaxPacketSize(1), host.Direct()->GetMaxPacketSize(1));

  // A CreateRoom that does not fit the send buffer is a failed start.
  host.Vtr().serverName = std::string(20000, 'x');
  host.StartHost();
  session.Step(3);
  EXPECT_EQ(session.CountLines("VTR | Packet does not fit the relay send buffer, not sent."), 1u);
  EXPECT_FALSE(host.Vtr().ServerActive());
  EXPECT_TRUE(session.Relay().Rooms().empty());
}

TEST(RelayTransportRules, HeartbeatsOnlyWhileConnected) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  RelayTestPeer& device = session.AddHost();
  ASSERT_TRUE(session.Authenticate());
  // With an interval of 3 seconds, beats fall at about 3 and 6, so 6.5 seconds hold two. The
  // relay's own count must agree with what the device sent.
  session.StepSeconds(6.5);
  EXPECT_EQ(device.Sent()->SentCount(relay::kHeartbeat), 2u);
  EXPECT_EQ(session.Relay().Heartbeats(1), 2);
}

TEST(RelayTransportRules, RoomOperationsUpdateTheRoom) {
  RelayTestSession session(testsupport::RelayLink::Memory);
  RelayTestPeer& host = session.AddHost();
  ASSERT_TRUE(session.Authenticate());
  // Called before there is a room, so it must send nothing. The count of four at the end would be
  // five if it did.
  host.Do([&] { host.Vtr().UpdateRoomName("Not hosting"); });
  host.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return !host.Vtr().serverId.empty(); }));
  host.Do([&] {
    host.Vtr().UpdateRoomName("Bea's Room");
    host.Vtr().UpdateRoomData("Map 2");
    host.Vtr().UpdateRoomVisibility(false);
    // This sets the room's maximum, as the check of maxPlayers below shows, and not the number of
    // members present.
    host.Vtr().UpdateRoomPlayerCount(4);
  });
  session.Step(3);
  const auto room = *session.Relay().RoomOf("AB12");
  EXPECT_EQ(room.name, "Bea's Room");
  EXPECT_EQ(room.data, "Map 2");
  EXPECT_FALSE(room.isPublic);
  EXPECT_EQ(room.maxPlayers, 4);
  // One packet for each of the four changes made while hosting.
  EXPECT_EQ(host.Sent()->SentCount(Op(OpCodes::UpdateRoomData)), 4u);
}

}  // namespace

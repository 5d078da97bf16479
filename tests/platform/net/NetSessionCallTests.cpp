// Commands, remote calls and targeted calls across a session, with their refusals and guards.
#include <gtest/gtest.h>

#include <set>

#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetInvokeRemote.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/Transport.h"
#include "tests/support/NetForge.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetSessionTest.h"
#include "tests/support/NetTestPing.h"

namespace {

using testsupport::NetEntryOf;
using testsupport::NetPacketOf;
using testsupport::NetPlayerShape;
using testsupport::NetSessionTest;
using testsupport::NetTestPeer;
using testsupport::NetTestSession;

// Matches whole strings, so a recorded call with arguments counts only if the text includes them.
int Count(const std::vector<std::string>& calls, const std::string& what) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), what));
}

// A host, two ready guests, and a player per guest; players[0] belongs to the host.
struct Players {
  std::uint32_t host = 0;
  std::uint32_t guest1 = 0;
  std::uint32_t guest2 = 0;
};

Players FormWithPlayers(NetTestSession& session) {
  Players p;
  EXPECT_TRUE(session.Form());
  p.host = session.SpawnPlayer(0);
  p.guest1 = session.SpawnPlayer(1);
  p.guest2 = session.SpawnPlayer(2);
  for (std::uint32_t id : {p.host, p.guest1, p.guest2}) EXPECT_TRUE(session.StepUntilEveryClientHas(id));
  return p;
}

using NetSessionCalls = NetSessionTest;

TEST_P(NetSessionCalls, TheOwnersCommandRunsOnTheHostWithItsArguments) {
  NetTestSession session(GetParam(), 3);
  const Players p = FormWithPlayers(session);
  NetPlayerShape& onHost = *session.Host().PlayerShape(p.guest1);
  EXPECT_TRUE(session.Guest(1).PlayerShape(p.guest1)->CmdAddEnergy(0.5f));
  // The host's own player takes the command route as well, so the effect is awaited rather than
  // checked straight after the call.
  EXPECT_TRUE(session.Host().PlayerShape(p.host)->CmdSetReady(true));
  ASSERT_TRUE(session.StepUntil([&] { return !onHost.calls.empty() && session.Host().PlayerShape(p.host)->ready.Get(); }));
  // Comparing the whole list also proves that the command ran once and that nothing else was
  // called on this player.
  EXPECT_EQ(onHost.calls, (std::vector<std::string>{"CmdAddEnergy(0.500000)"}));
  // The command changed the host's copy, and that change then has to reach a guest who took no
  // part in the call.
  ASSERT_TRUE(session.StepUntil([&] { return session.Guest(2).PlayerShape(p.guest1)->currentEnergy.Get() == 0.5f; }));
}

TEST_P(NetSessionCalls, ANonOwnersCallIsRefusedLocally) {
  NetTestSession session(GetParam(), 3);
  const Players p = FormWithPlayers(session);
  EXPECT_FALSE(session.Guest(2).PlayerShape(p.guest1)->CmdSetReady(true));
  // Being the host is not enough: its copy of guest 1's player belongs to guest 1, so the stub
  // refuses here too.
  EXPECT_FALSE(session.Host().PlayerShape(p.guest1)->CmdSetReady(true));
  // Gives a command that was wrongly sent enough steps to arrive, so that the empty list means
  // something.
  session.Step(10);
  EXPECT_TRUE(session.Host().PlayerShape(p.guest1)->calls.empty());
  EXPECT_GE(session.CountLines("Command CmdSetReady refused"), 1u);
}

TEST_P(NetSessionCalls, ForgedCommandsAreRefusedWithFewLogLines) {
  NetTestSession session(GetParam(), 3);
  const Players p = FormWithPlayers(session);
  const std::vector<std::uint8_t> yes{1};
  // Guest 2 names guest 1's player. The stub would refuse this locally, so the packet is built by
  // hand to reach the host's own ownership check. The argument is a valid bool, which leaves
  // ownership as the reason for refusal.
  const auto forged = NetPacketOf({NetEntryOf(net::NetInvokeCommand{p.guest1, 0, NetPlayerShape::kCmdSetReady, yes})});
  for (int i = 0; i < 100; ++i) {
    session.InnerTransport(2)->ClientSend(forged, 0);
    session.Step();
  }
  session.Step(20);
  EXPECT_TRUE(session.Host().PlayerShape(p.guest1)->calls.empty());
  EXPECT_FALSE(session.Host().PlayerShape(p.guest1)->ready.Get());
  const std::size_t lines = session.CountLines("Command refused");
  EXPECT_GE(lines, 1u);
  // A hundred refusals may write two lines at most, so a flood of forged commands cannot fill the
  // log.
  EXPECT_LE(lines, 2u);
  // The link stays up.
  EXPECT_TRUE(session.Guest(2).PlayerShape(p.guest2)->CmdSetReady(true));
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().PlayerShape(p.guest2)->ready.Get(); }));
}

TEST_P(NetSessionCalls, CommandsBeforeSpawnAndUnlistedFunctionsAreDropped) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  // The stub refuses on an object that is not spawned.
  engine::Node* loose = session.Guest(1).MakePlayer();
  EXPECT_FALSE(loose->GetComponent<NetPlayerShape>()->CmdSetReady(true));
  const std::uint32_t id = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  const std::vector<std::uint8_t> yes{1};
  // This id is correctly hashed from a real name, but the player's function table has no entry for
  // it, so the host has nothing to run.
  const std::uint16_t flyOther = net::StableHash16(u"PlayerController", u"CmdFlyOtherPlayer");
  // The entries name an object that does not exist, an unlisted function, a component index the
  // player lacks, and a remote call sent as a command. The ping after them shows when they have
  // been handled.
  session.InnerTransport(1)->ClientSend(
      NetPacketOf({NetEntryOf(net::NetInvokeCommand{id + 50, 0, NetPlayerShape::kCmdSetReady, yes}),
                   NetEntryOf(net::NetInvokeCommand{id, 0, flyOther, {}}),
                   NetEntryOf(net::NetInvokeCommand{id, 7, NetPlayerShape::kCmdSetReady, yes}),
                   NetEntryOf(net::NetInvokeCommand{id, 0, NetPlayerShape::kRpcGiant, {}}),
                   NetEntryOf(testsupport::NetTestPing{9, {}})}),
      0);
  // Registering after the send is early enough, because the packet is not handled until the
  // session steps.
  int pings = 0;
  session.Host().Server().RegisterHandler<testsupport::NetTestPing>(
      [&](net::NetConnection&, const testsupport::NetTestPing&) { ++pings; });
  ASSERT_TRUE(session.StepUntil([&] { return pings == 1; }));
  EXPECT_TRUE(session.Host().PlayerShape(id)->calls.empty());
  EXPECT_EQ(session.CountLines("Command for an unknown object"), 1u);
  EXPECT_EQ(session.CountLines("Unknown command"), 1u);
  EXPECT_EQ(session.CountLines("Command for an unknown component"), 1u);
}

TEST_P(NetSessionCalls, ARemoteCallRunsOnceOnEachReadyPeer) {
  NetTestSession session(GetParam(), 4);
  // Guest 3 connects but does not become ready. The session is therefore started by hand, with
  // waits that do not require readiness of that guest.
  session.Guest(3).Manager().readyOnConnect = false;
  session.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));
  for (int g = 1; g <= 3; ++g) {
    session.StartGuest(g);
    ASSERT_TRUE(session.StepUntil([&] {
      // The host's own client is one of the connections, so guest g brings the count to g + 1.
      return session.Guest(g).Client().Connected() && session.Host().Server().ConnectionCount() == g + 1;
    }));
  }
  const std::uint32_t id = session.SpawnPlayer(1);
  // Waits for three named peers, because guest 3 is never given the object and a wait for every
  // client would not end.
  ASSERT_TRUE(session.StepUntil([&] {
    return session.Guest(1).Client().FindObject(id) && session.Guest(2).Client().FindObject(id) &&
           session.Host().Client().FindObject(id);
  }));
  EXPECT_TRUE(session.Host().PlayerShape(id)->RpcGiant());
  // Not before the next early update on the host either.
  EXPECT_TRUE(session.Host().PlayerShape(id)->calls.empty());
  ASSERT_TRUE(session.StepUntil([&] {
    return !session.Guest(1).PlayerShape(id)->calls.empty() && !session.Guest(2).PlayerShape(id)->calls.empty() &&
           !session.Host().PlayerShape(id)->calls.empty();
  }));
  // Further steps after the first arrival would expose a second run, which the counts below rule
  // out.
  session.Step(10);
  for (int peer : {0, 1, 2}) EXPECT_EQ(Count(session.Peer(peer).PlayerShape(id)->calls, "RpcGiant"), 1) << peer;
  EXPECT_EQ(session.Guest(3).Client().FindObject(id), nullptr);
  // A remote call may start on the server alone. On a guest the stub returns false and logs, even
  // for the guest's own player.
  EXPECT_FALSE(session.Guest(1).PlayerShape(id)->RpcFly());
  EXPECT_GE(session.CountLines("RPC RpcFly refused"), 1u);
}

TEST_P(NetSessionCalls, ATargetedCallRunsOnlyOnTheOwnersPeer) {
  NetTestSession session(GetParam(), 3);
  const Players p = FormWithPlayers(session);
  // A computer player: owned by connection 0, not the host's player.
  const std::uint32_t computer = session.Host().Do([&] {
    engine::Node* node = session.Host().MakePlayer();
    session.Host().Server().Spawn(*node, *session.Host().Server().LocalConnection());
    return node->GetComponent<net::NetIdentity>()->networkId;
  });
  ASSERT_TRUE(session.StepUntilEveryClientHas(computer));
  EXPECT_TRUE(session.Host().Client().FindObject(computer)->isOwnedHere);
  EXPECT_FALSE(session.Host().Client().FindObject(computer)->isLocalPlayerObject);

  EXPECT_TRUE(session.Host().PlayerShape(p.guest1)->TargetUseEnergy());
  EXPECT_TRUE(session.Host().PlayerShape(computer)->TargetFoodBar(3));
  // A forged targeted call to guest 2 for guest 1's player.
  net::NetConnection* second = session.Host().Server().FindConnection(2);
  session.InnerTransport(0)->ServerSend(
      second->connectionId,
      NetPacketOf({NetEntryOf(net::NetInvokeRemote{p.guest1, 0, NetPlayerShape::kTargetUseEnergy, {}})}), 0);
  ASSERT_TRUE(session.StepUntil([&] {
    return !session.Guest(1).PlayerShape(p.guest1)->calls.empty() &&
           !session.Host().PlayerShape(computer)->calls.empty() &&
           session.CountLines("Targeted call for an object not owned here") > 0;
  }));
  session.Step(10);
  EXPECT_EQ(session.Guest(1).PlayerShape(p.guest1)->calls, (std::vector<std::string>{"TargetUseEnergy"}));
  EXPECT_TRUE(session.Guest(2).PlayerShape(p.guest1)->calls.empty());
  EXPECT_TRUE(session.Host().PlayerShape(p.guest1)->calls.empty());
  EXPECT_EQ(session.Host().PlayerShape(computer)->calls, (std::vector<std::string>{"Target_FoodBarUIAnimation(3)"}));
  EXPECT_TRUE(session.Guest(1).PlayerShape(computer)->calls.empty());
  EXPECT_FALSE(session.Guest(1).PlayerShape(p.guest1)->TargetUseEnergy());
}

TEST_P(NetSessionCalls, HostOwnedObjectsTakeCommandsInTheirSpawnCall) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  NetTestPeer& host = session.Host();
  struct Seen {
    bool ownedHere = false;
    bool localPlayer = false;
    bool sent = false;
  };
  Seen player;
  Seen computer;
  std::uint32_t ids[2] = {};
  host.Do([&] {
    net::NetConnection& zero = *host.Server().LocalConnection();
    engine::Node* own = host.MakePlayer();
    engine::Node* bot = host.MakePlayer();
    ASSERT_TRUE(host.Server().SetConnectionPlayer(zero, *own));
    ASSERT_TRUE(host.Server().Spawn(*bot, zero));
    for (auto [node, seen] : {std::pair{own, &player}, std::pair{bot, &computer}}) {
      auto* shape = node->GetComponent<NetPlayerShape>();
      *seen = {shape->IsOwnedHere(), shape->IsLocalPlayer(), shape->CmdSetReady(true)};
    }
    ids[0] = own->GetComponent<net::NetIdentity>()->networkId;
    ids[1] = bot->GetComponent<net::NetIdentity>()->networkId;
  });
  EXPECT_TRUE(player.ownedHere && player.localPlayer && player.sent);
  EXPECT_TRUE(computer.ownedHere && computer.sent);
  EXPECT_FALSE(computer.localPlayer);
  ASSERT_TRUE(session.StepUntil([&] { return host.PlayerShape(ids[0])->ready.Get() && host.PlayerShape(ids[1])->ready.Get(); }));
  EXPECT_EQ(session.CountLines("refused"), 0u);

  // Taken back and spawned again in one frame: the later spawn's flags stay.
  host.Do([&] {
    engine::Node& bot = host.PlayerShape(ids[1])->GetNode();
    host.Server().UnSpawn(bot);
    ASSERT_TRUE(host.Server().Spawn(bot, *host.Server().LocalConnection()));
    ids[1] = bot.GetComponent<net::NetIdentity>()->networkId;
  });
  session.Step(3);
  ASSERT_NE(host.Client().FindObject(ids[1]), nullptr);
  EXPECT_TRUE(host.Client().FindObject(ids[1])->isOwnedHere);
}

TEST_P(NetSessionCalls, GuardsLogTheExactTexts) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  Players p;
  p.guest1 = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(p.guest1));
  // The expected error texts are announced before the calls that log them.
  session.ExpectError("called on client.");
  session.ExpectError("called on server.");
  net::NetWriter energy;
  energy.WriteFloat(1.0f);
  // Runs the listed function on this peer without sending. True means the function was found and
  // its argument read, not that the body ran: the guard logs and returns first, so calls stays
  // empty.
  EXPECT_TRUE(session.Guest(1).PlayerShape(p.guest1)->InvokeLocally(NetPlayerShape::kCmdAddEnergy, energy.Data()));
  EXPECT_EQ(session.CountLines("Command CmdAddEnergy called on client."), 1u);
  EXPECT_TRUE(session.Guest(1).PlayerShape(p.guest1)->calls.empty());
  // A server without its own client.
  session.Host().Do([&] { session.Host().Manager().StopClient(); });
  NetPlayerShape& onHost = *session.Host().PlayerShape(p.guest1);
  // With its client running, the host is also a receiver and remote calls do run there, as the
  // earlier tests show. The client had to be stopped for these guards to trip.
  EXPECT_TRUE(onHost.InvokeLocally(NetPlayerShape::kRpcFly, {}));
  EXPECT_TRUE(onHost.InvokeLocally(NetPlayerShape::kTargetUseEnergy, {}));
  EXPECT_EQ(session.CountLines("RPC RpcFly called on server."), 1u);
  EXPECT_EQ(session.CountLines("TargetRPC TargetUseEnergy called on server."), 1u);
  EXPECT_TRUE(onHost.calls.empty());
}

// Repeats the call tests on each transport, so none of them may depend on how many steps a
// delivery takes.
INSTANTIATE_TEST_SUITE_P(Transports, NetSessionCalls, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

TEST(NetFunctionIds, TheFourteenPlayerFunctionsAreDistinct) {
  const std::u16string_view names[] = {u"CmdBubbleEffect", u"CmdSetIsFloating", u"CmdFlyOtherPlayer", u"CmdAddEnergy",
                                       u"CmdUseEnergy",    u"CmdSetReady",      u"CmdSwitchReady",    u"CmdSetKinematic",
                                       u"CmdSetLoadingComplete", u"RpcAcc",     u"RpcGiant",          u"RpcFly",
                                       u"Target_FoodBarUIAnimation", u"TargetUseEnergy"};
  std::set<std::uint16_t> ids;
  for (auto n : names) ids.insert(net::StableHash16(u"PlayerController", n));
  // The ids are 16-bit hashes, so two names could collide and one function would answer for the
  // other. A full set of 14 rules that out for these names, and a newly added function belongs in
  // the list.
  EXPECT_EQ(ids.size(), 14u);
  // A name can have an id without being callable, since dispatch depends on the table and not on
  // the hash.
  EXPECT_EQ(NetPlayerShape::Table().Find(net::StableHash16(u"PlayerController", u"CmdFlyOtherPlayer")), nullptr);
  // Fixed numbers catch a renamed function or a changed hash, either of which would alter the ids
  // that peers exchange.
  EXPECT_EQ(NetPlayerShape::kCmdSetReady, 0xf241);
  EXPECT_EQ(NetPlayerShape::kCmdAddEnergy, 0x7ea9);
  EXPECT_EQ(NetPlayerShape::kRpcGiant, 0xd81a);
  EXPECT_EQ(NetPlayerShape::kTargetUseEnergy, 0xdde4);
}

}  // namespace

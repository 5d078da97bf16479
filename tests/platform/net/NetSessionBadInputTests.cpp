// Peer input the layer refuses: unknown ids, payloads that do not read, forged layer messages, broken
// framing. Each is logged at a limited rate and dropped; the connection stays up.
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetSpawnObject.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/Transport.h"
#include "tests/support/NetForge.h"
#include "tests/support/NetHex.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetSessionTest.h"
#include "tests/support/NetTestPing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::NetEntryOf;
using testsupport::NetHexBytes;
using testsupport::NetPacketOf;
using testsupport::NetPlayerShape;
using testsupport::NetSessionTest;
using testsupport::NetTestPing;
using testsupport::NetTestSession;

using NetSessionBadInput = NetSessionTest;

TEST_P(NetSessionBadInput, UnknownIdsAndRejectedPayloadsAreLoggedAtALimitedRate) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  int pings = 0;
  session.Host().Server().RegisterHandler<NetTestPing>([&](net::NetConnection&, const NetTestPing&) { ++pings; });
  // A valid ping with one byte too many must not reach the handler, so pings counts just the last
  // entry of each packet.
  Bytes trailing = NetEntryOf(NetTestPing{1, "x"});
  trailing.push_back(0);
  // The first entry's id is 0x1234, low byte first. The good ping comes last, so reaching 50 pings
  // proves that the reader goes on past both bad entries in every packet.
  const Bytes packet = NetPacketOf({NetHexBytes("34 12 01 02"), trailing, NetEntryOf(NetTestPing{2, "ok"})});
  for (int i = 0; i < 50; ++i) {
    // Sends through the guest's inner transport, which puts the prepared bytes on the wire without
    // the client's own message code.
    session.InnerTransport(1)->ClientSend(packet, 0);
    session.Step();
  }
  ASSERT_TRUE(session.StepUntil([&] { return pings == 50; }));
  EXPECT_GE(session.CountLines("Unknown message (connection 1): 0x1234"), 1u);
  // Fifty packets may produce two lines at most. That leaves room for the run to cross from one
  // limit window into the next.
  EXPECT_LE(session.CountLines("Unknown message"), 2u);
  EXPECT_GE(session.CountLines("Rejected message (connection 1): NetTestPing"), 1u);
  EXPECT_LE(session.CountLines("Rejected message"), 2u);
  EXPECT_TRUE(session.Guest(1).Client().Connected());
}

TEST_P(NetSessionBadInput, ForgedLayerMessagesChangeNothingOnAGuest) {
  NetTestSession session(GetParam(), 2);
  // With the pool in use, PoolTaken can show later that the refused spawns did not take an item
  // from it.
  session.Guest(1).UseItemPool();
  ASSERT_TRUE(session.Form());
  const std::uint32_t player = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(player));
  int pings = 0;
  session.Guest(1).Client().RegisterHandler<NetTestPing>([&](const NetTestPing&) { ++pings; });
  NetPlayerShape& copy = *session.Guest(1).PlayerShape(player);
  net::NetWriter before;
  copy.WriteState(before, true);
  // The serialized state is kept as bytes, so comparing it with a second copy at the end shows a
  // change in whatever field WriteState covers.
  const Bytes snapshot(before.Data().begin(), before.Data().end());

  net::NetSpawnObject wrongCount;
  wrongCount.networkId = 77;
  wrongCount.assetId = testsupport::NetTestPeer::kItemAsset;
  const Bytes empty;
  wrongCount.states = {empty, empty, empty};  // the item has two networked behaviours
  net::NetSpawnObject unknownAsset;
  unknownAsset.networkId = 78;
  unknownAsset.assetId = 4242;
  const Bytes badOp = NetHexBytes("01 00 00 00 07 00 00 00 00 00 00 00 00");
  const Bytes badIndex = NetHexBytes("01 00 00 00 04 05 00 00 00 00 00 00 00 00 00 00 00");
  const Bytes bool02 = NetHexBytes("00 00 00 00 00 08 00 00 00 00 00 00 02");
  const int connection = session.Host().Server().FindConnection(1)->connectionId;
  // Each forged entry is followed by its own ping in the same packet. Six pings therefore mean
  // that all six forgeries have been processed, and the checks below do not run too early.
  const Bytes packets[] = {
      NetPacketOf({NetEntryOf(wrongCount), NetEntryOf(NetTestPing{1, {}})}),
      NetPacketOf({NetEntryOf(unknownAsset), NetEntryOf(NetTestPing{2, {}})}),
      NetPacketOf({NetEntryOf(net::NetObjectState{player, 0, badOp}), NetEntryOf(NetTestPing{3, {}})}),
      NetPacketOf({NetEntryOf(net::NetObjectState{player, 0, badIndex}), NetEntryOf(NetTestPing{4, {}})}),
      NetPacketOf({NetEntryOf(net::NetObjectState{player, 0, bool02}), NetEntryOf(NetTestPing{5, {}})}),
      NetPacketOf({NetEntryOf(net::NetObjectState{player, 9, bool02}), NetEntryOf(NetTestPing{6, {}})}),
  };
  // Sent from the host's own transport, so the guest receives these over its real connection and
  // must judge them by their content.
  for (const Bytes& p : packets) session.InnerTransport(0)->ServerSend(connection, p, 0);
  ASSERT_TRUE(session.StepUntil([&] { return pings == 6; }));
  EXPECT_EQ(session.Guest(1).PoolTaken(), 0);
  EXPECT_EQ(session.Guest(1).Client().FindObject(77), nullptr);
  EXPECT_EQ(session.Guest(1).Client().FindObject(78), nullptr);
  net::NetWriter after;
  copy.WriteState(after, true);
  // Equal bytes show that a rejected state leaves nothing half applied.
  EXPECT_EQ(Bytes(after.Data().begin(), after.Data().end()), snapshot);
  EXPECT_GE(session.CountLines("Spawn with a wrong behaviour count"), 1u);
  EXPECT_GE(session.CountLines("Spawn of an unknown asset id"), 1u);
  EXPECT_GE(session.CountLines("Rejected state"), 1u);
}

TEST_P(NetSessionBadInput, ASpawnWithAnImplausiblePoseIsRefusedWhole) {
  NetTestSession session(GetParam(), 2);
  session.Guest(1).UseItemPool();
  ASSERT_TRUE(session.Form());
  int pings = 0;
  session.Guest(1).Client().RegisterHandler<NetTestPing>([&](const NetTestPing&) { ++pings; });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Pose {
    const char* what;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
  };
  const engine::Quat unit;
  const engine::Vec3 one = engine::Vec3::One();
  const Pose refused[] = {
      {"NaN position", {nan, 0, 0}, unit, one},
      {"infinite position", {0, 0, -inf}, unit, one},
      {"zero rotation", {}, {0, 0, 0, 0}, one},
      {"rotation of norm 1.01", {}, {0, 0, 0, 1.01f}, one},
      {"NaN rotation", {}, {0, nan, 0, 1}, one},
      {"zero scale", {}, unit, {1, 0, 1}},
      {"negative scale", {}, unit, {1, 1, -1}},
      {"infinite scale", {}, unit, {inf, 1, 1}},
      {"NaN scale", {}, unit, {1, nan, 1}},
  };
  const Bytes empty;
  const int connection = session.Host().Server().FindConnection(1)->connectionId;
  std::uint32_t networkId = 900;
  for (const Pose& pose : refused) {
    net::NetSpawnObject spawn;
    spawn.networkId = networkId++;
    spawn.assetId = testsupport::NetTestPeer::kItemAsset;
    spawn.position = pose.position;
    spawn.rotation = pose.rotation;
    spawn.scale = pose.scale;
    spawn.states = {empty, empty};
    session.InnerTransport(0)->ServerSend(connection, NetPacketOf({NetEntryOf(spawn), NetEntryOf(NetTestPing{})}), 0);
  }
  // Off unit by less than 1e-3: taken, and set normalised.
  net::NetSpawnObject nearlyUnit;
  nearlyUnit.networkId = networkId;
  nearlyUnit.assetId = testsupport::NetTestPeer::kItemAsset;
  nearlyUnit.rotation = engine::Quat(0, 0.6f, 0, 0.8005f);
  nearlyUnit.states = {empty, empty};
  session.InnerTransport(0)->ServerSend(connection, NetPacketOf({NetEntryOf(nearlyUnit), NetEntryOf(NetTestPing{})}), 0);
  const int sent = static_cast<int>(std::size(refused)) + 1;
  ASSERT_TRUE(session.StepUntil([&] { return pings == sent; }));
  for (std::uint32_t id = 900; id < networkId; ++id) {
    EXPECT_EQ(session.Guest(1).Client().FindObject(id), nullptr) << refused[id - 900].what;
  }
  EXPECT_EQ(session.Guest(1).PoolTaken(), 1);
  const net::NetIdentity* taken = session.Guest(1).Client().FindObject(networkId);
  ASSERT_NE(taken, nullptr);
  const engine::Quat r = taken->GetTransform().Rotation();
  EXPECT_NEAR(engine::Quat::Dot(r, r), 1.0f, 1e-6f);
  EXPECT_GE(session.CountLines("Implausible spawn pose"), 1u);
  EXPECT_LE(session.CountLines("Implausible spawn pose"), 2u);
  EXPECT_TRUE(session.Guest(1).Client().Connected());
}

TEST_P(NetSessionBadInput, ACommandWhoseArgumentsDoNotReadIsDropped) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  const std::uint32_t player = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(player));
  int pings = 0;
  session.Host().Server().RegisterHandler<NetTestPing>([&](net::NetConnection&, const NetTestPing&) { ++pings; });
  // 2 is not a valid bool, and extra is a valid bool with a byte left over. Neither may run the
  // command, so the arguments must be read to their exact end before the call.
  const Bytes two{2};
  const Bytes extra{1, 0};
  session.InnerTransport(1)->ClientSend(
      NetPacketOf({NetEntryOf(net::NetInvokeCommand{player, 0, NetPlayerShape::kCmdSetReady, two}),
                   NetEntryOf(net::NetInvokeCommand{player, 0, NetPlayerShape::kCmdSetReady, extra}),
                   NetEntryOf(NetTestPing{1, {}})}),
      0);
  // The ping travels behind both commands in one packet, so its arrival means they have been dealt
  // with.
  ASSERT_TRUE(session.StepUntil([&] { return pings == 1; }));
  EXPECT_TRUE(session.Host().PlayerShape(player)->calls.empty());
  EXPECT_GE(session.CountLines("Rejected command arguments"), 1u);
}

TEST_P(NetSessionBadInput, BrokenFramingDropsTheRestOfThePacketOnly) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  std::vector<int> seen;
  session.Host().Server().RegisterHandler<NetTestPing>(
      [&](net::NetConnection&, const NetTestPing& m) { seen.push_back(m.value); });
  const Bytes ping = NetPacketOf({NetEntryOf(NetTestPing{1, {}})});
  // A length of 0, a length of 1, and a length of 64 with far fewer bytes behind it.
  const Bytes broken[] = {NetHexBytes("00 00"), NetHexBytes("01 00 ff"), NetHexBytes("40 00 34 12")};
  int value = 10;
  for (const Bytes& head : broken) {
    Bytes packet = NetPacketOf({NetEntryOf(NetTestPing{value++, {}})});
    packet.insert(packet.end(), head.begin(), head.end());
    const Bytes after = NetPacketOf({NetEntryOf(NetTestPing{99, {}})});
    // A well-formed ping follows the damage. It must be lost, because once a length is wrong the
    // reader cannot find where the next entry starts.
    packet.insert(packet.end(), after.begin(), after.end());
    session.InnerTransport(1)->ClientSend(packet, 0);
    session.Step();
  }
  session.InnerTransport(1)->ClientSend(ping, 0);
  // The closing ping carries 1 and is sent last on the same channel. When it shows up, a 99 that
  // had slipped through would already be in seen.
  ASSERT_TRUE(session.StepUntil([&] { return !seen.empty() && seen.back() == 1; }));
  EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 1}));
  EXPECT_GE(session.CountLines("Broken batch framing"), 1u);
}

// Each test above runs once per transport, with GetParam choosing the one its session is built on.
INSTANTIATE_TEST_SUITE_P(Transports, NetSessionBadInput, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

}  // namespace

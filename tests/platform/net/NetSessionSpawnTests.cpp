// Spawning: flags on every peer, the order create - id and flags - initial state - start on guests,
// players set before ready, the host never instantiating its own objects, pools, unknown asset ids.
#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "tests/support/NetItemShape.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetSessionTest.h"

namespace {

using testsupport::NetSessionTest;
using testsupport::NetTestSession;

// The three identity flags of one object as one peer's client sees them. They are compared as a
// set, so a failed expectation prints all three through the operator below instead of a single
// bool.
struct Flags {
  bool onClient;
  bool owned;
  bool local;
  friend bool operator==(const Flags&, const Flags&) = default;
};

std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{onClient " << f.onClient << ", owned " << f.owned << ", local " << f.local << "}";
}

// An id this client does not know gives three false flags instead of a null dereference. The rows
// below all expect onClient to be true, so a missing object still fails its comparison.
Flags FlagsOf(testsupport::NetTestPeer& peer, std::uint32_t id) {
  net::NetIdentity* o = peer.Client().FindObject(id);
  if (o == nullptr) return {false, false, false};
  return {o->onClient, o->isOwnedHere, o->isLocalPlayerObject};
}

using NetSessionSpawn = NetSessionTest;

TEST_P(NetSessionSpawn, FlagsAreRightOnEveryPeer) {
  NetTestSession session(GetParam(), 3);
  for (int p = 0; p < 3; ++p) session.Peer(p).RegisterItemTemplate();
  ASSERT_TRUE(session.Form());
  // The order of these four spawns matters: ids are handed out from 1 upwards, and the check for
  // {1, 2, 3, 4} below rests on it.
  const std::uint32_t unowned = session.SpawnItem();
  const std::uint32_t guestPlayer = session.SpawnPlayer(1);
  const std::uint32_t hostItem = session.SpawnItem(0);
  const std::uint32_t hostPlayer = session.SpawnPlayer(0);
  // Each id is awaited on all peers before any flags are read, since an object still under way
  // would read as three false flags.
  for (std::uint32_t id : {unowned, guestPlayer, hostItem, hostPlayer}) {
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(session.StepUntilEveryClientHas(id)) << id;
  }
  EXPECT_EQ((std::vector<std::uint32_t>{unowned, guestPlayer, hostItem, hostPlayer}),
            (std::vector<std::uint32_t>{1, 2, 3, 4}));
  struct Expect {
    int peer;
    std::uint32_t id;
    Flags flags;
  };
  // Ownership and being the local player are separate. SpawnItem(0) gives peer 0 an object that is
  // owned but not local, while SpawnPlayer(1) gives peer 1 one that is both. Peer 2 owns nothing,
  // so it sees only onClient.
  const Expect table[] = {
      {0, unowned, {true, false, false}},     {0, guestPlayer, {true, false, false}},
      {0, hostItem, {true, true, false}},     {0, hostPlayer, {true, true, true}},
      {1, unowned, {true, false, false}},     {1, guestPlayer, {true, true, true}},
      {1, hostItem, {true, false, false}},    {1, hostPlayer, {true, false, false}},
      {2, unowned, {true, false, false}},     {2, guestPlayer, {true, false, false}},
      {2, hostItem, {true, false, false}},    {2, hostPlayer, {true, false, false}},
  };
  for (const Expect& e : table) EXPECT_EQ(FlagsOf(session.Peer(e.peer), e.id), e.flags) << "peer " << e.peer << " object " << e.id;
  // The host's copies are the server's own objects.
  EXPECT_EQ(session.Host().Client().FindObject(guestPlayer), session.Host().Server().FindObject(guestPlayer));
  EXPECT_TRUE(session.Host().Server().FindObject(hostPlayer)->onServer);
  // The same object has onServer false on the guest, because the guest holds a copy of its own and
  // not the server's object.
  EXPECT_FALSE(session.Guest(1).Client().FindObject(guestPlayer)->onServer);
}

TEST_P(NetSessionSpawn, StartSeesTheInitialStateOnGuests) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  const std::uint32_t id = session.Host().Do([&] {
    engine::Node* node = session.Host().MakePlayer();
    auto* shape = node->GetComponent<testsupport::NetPlayerShape>();
    // These values are set between making the node and spawning it, so they have to reach the
    // guest with the spawn itself and not as a later change.
    shape->playerIndex = 7;
    shape->skillList.Add({systems::SkillType::Acc, 2});
    shape->isKinematic = false;
    session.Host().Server().Spawn(*node);
    return node->GetComponent<net::NetIdentity>()->networkId;
  });
  ASSERT_TRUE(session.StepUntilEveryClientHas(id));
  // Two more frames leave the new copy time to start, because the values it recorded at its start
  // are read next.
  session.Step(2);
  auto* copy = session.Guest(1).PlayerShape(id);
  ASSERT_NE(copy, nullptr);
  // indexAtStart was recorded by the copy's own start. The 7 proves that the initial state had
  // been applied by then.
  EXPECT_EQ(copy->indexAtStart, 7);
  EXPECT_FALSE(copy->frameBeforeStart);
  EXPECT_EQ(copy->skillList.Count(), 1u);
  // The hooked isKinematic changed in the initial state: its hook ran on the guest, once.
  EXPECT_EQ(copy->calls, (std::vector<std::string>{"kinematicHook 0"}));
}

TEST_P(NetSessionSpawn, APlayerSetBeforeReadyArrivesWithTheReadySpawns) {
  NetTestSession session(GetParam(), 2);
  session.Guest(1).RegisterItemTemplate();
  // The guest connects but stays unready until the test calls Ready() itself, which opens the gap
  // that this test needs.
  session.Guest(1).Manager().readyOnConnect = false;
  session.StartHost();
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));
  // The item is spawned before the guest has even started, so the guest can learn of it only
  // through the spawns that follow its ready.
  const std::uint32_t item = session.SpawnItem();
  session.StartGuest(1);
  // The count includes the host's own connection, so 2 means the host and this one guest.
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Server().ConnectionCount() == 2; }));
  const std::uint32_t player = session.SpawnPlayer(1);
  ASSERT_NE(player, 0u);
  // Ten frames in which the player could arrive: the lookup after them has to stay null, as
  // objects are held back from a connection that is not ready.
  session.Step(10);
  EXPECT_EQ(session.Guest(1).Client().FindObject(player), nullptr);
  ASSERT_TRUE(session.StepUntil([&] { return session.Guest(1).Client().Connected(); }));
  session.Guest(1).Client().Ready();
  // Both objects are awaited, the one made before the guest connected and the player set while it
  // was unready, since one ready has to bring them together.
  ASSERT_TRUE(session.StepUntil([&] {
    return session.Guest(1).Client().FindObject(player) != nullptr && session.Guest(1).Client().FindObject(item);
  }));
  EXPECT_EQ(FlagsOf(session.Guest(1), player), (Flags{true, true, true}));
  EXPECT_EQ(FlagsOf(session.Guest(1), item), (Flags{true, false, false}));
}

TEST_P(NetSessionSpawn, PoolsServeGuestsAndTheHostCallsNoSpawnHandler) {
  NetTestSession session(GetParam(), 2);
  // The host gets a pool as well. Without it, the zero counts for the host at the end would prove
  // nothing.
  for (int p = 0; p < 2; ++p) session.Peer(p).UseItemPool();
  ASSERT_TRUE(session.Form());
  const engine::Quat turn = engine::Quat::Euler(0.0f, 90.0f, 0.0f);
  const std::uint32_t first = session.Host().Do([&] {
    // Position and rotation differ from the defaults, so the values the guest's spawn handler
    // received can be told from ones that were never filled in.
    engine::Node* node = session.Host().MakeItem({3, 4, 5});
    node->GetTransform().SetRotation(turn);
    session.Host().Server().Spawn(*node);
    return node->GetComponent<net::NetIdentity>()->networkId;
  });
  ASSERT_TRUE(session.StepUntilEveryClientHas(first));
  testsupport::NetTestPeer& guest = session.Guest(1);
  EXPECT_EQ(guest.PoolTaken(), 1);
  EXPECT_EQ(guest.lastSpawnAsset, testsupport::NetTestPeer::kItemAsset);
  EXPECT_EQ(guest.lastSpawnPosition, (engine::Vec3{3, 4, 5}));
  EXPECT_LT(engine::Quat::Angle(guest.lastSpawnRotation, turn), 0.01f);
  // The guest's node is remembered by address, to recognise it when the pool hands it out a second
  // time.
  engine::Node* guestNode = &guest.Client().FindObject(first)->GetNode();

  // This pointer is used after the unspawn too. UnSpawn takes the object off the network and
  // resets its id to 0 but leaves the node alive, so the same node can be spawned again below.
  net::NetIdentity* hostObject = session.Host().Server().FindObject(first);
  session.Host().Do([&] { session.Host().Server().UnSpawn(hostObject->GetNode()); });
  EXPECT_EQ(hostObject->networkId, 0u);
  // With false as the second argument the wait is for the object to be gone from the clients.
  ASSERT_TRUE(session.StepUntilEveryClientHas(first, false));
  EXPECT_EQ(guest.PoolReturned(), 1);
  // The guest's copy went back to its pool: it is inactive but not destroyed, which is what makes
  // it reusable.
  EXPECT_FALSE(guestNode->IsDestroyed());
  EXPECT_FALSE(guestNode->ActiveSelf());

  session.Host().Do([&] { session.Host().Server().Spawn(hostObject->GetNode()); });
  const std::uint32_t second = hostObject->networkId;
  // A respawned object gets a fresh, higher id. The old one is not reused, so a late message for
  // it could not hit the new spawn.
  EXPECT_GT(second, first);
  ASSERT_TRUE(session.StepUntilEveryClientHas(second));
  EXPECT_EQ(&guest.Client().FindObject(second)->GetNode(), guestNode);
  // One node created and two taken: the second spawn was served by the node that the first one had
  // returned.
  EXPECT_EQ(guest.PoolCreated(), 1);
  EXPECT_EQ(guest.PoolTaken(), 2);
  EXPECT_EQ(session.Host().PoolTaken(), 0);
  EXPECT_EQ(session.Host().PoolReturned(), 0);
}

TEST_P(NetSessionSpawn, AnUnknownAssetIdIsLoggedAndSkipped) {
  NetTestSession session(GetParam(), 2);
  ASSERT_TRUE(session.Form());
  // Guests only know the player template here.
  const std::uint32_t item = session.SpawnItem();
  ASSERT_TRUE(session.StepUntil([&] { return session.CountLines("Spawn of an unknown asset id") > 0; }));
  // This change concerns an object the guest does not have. The player spawned after it must still
  // arrive and the connection must stay up, so neither the skipped spawn nor an update to it may
  // end the session.
  session.Host().ItemShape(item)->value = 5;
  const std::uint32_t player = session.SpawnPlayer(1);
  ASSERT_TRUE(session.StepUntilEveryClientHas(player));
  EXPECT_EQ(session.Guest(1).Client().FindObject(item), nullptr);
  EXPECT_TRUE(session.Guest(1).Client().Connected());
}

TEST_P(NetSessionSpawn, AnObjectDestroyedOnTheHostIsUnspawnedFirst) {
  NetTestSession session(GetParam(), 2);
  for (int p = 0; p < 2; ++p) session.Peer(p).UseItemPool();
  ASSERT_TRUE(session.Form());
  const std::uint32_t item = session.SpawnItem();
  ASSERT_TRUE(session.StepUntilEveryClientHas(item));
  // The test destroys the node directly and never calls UnSpawn. The guest can return its copy to
  // the pool only if the destruction itself led to an unspawn message.
  session.Host().Do([&] { engine::Destroy(&session.Host().Server().FindObject(item)->GetNode()); });
  ASSERT_TRUE(session.StepUntilEveryClientHas(item, false));
  EXPECT_EQ(session.Host().Server().FindObject(item), nullptr);
  EXPECT_EQ(session.Guest(1).PoolReturned(), 1);
}

// Each TEST_P above runs once for every transport that NetAllTransports() supplies.
INSTANTIATE_TEST_SUITE_P(Transports, NetSessionSpawn, testsupport::NetAllTransports(),
                         testsupport::NetTransportTestName);

}  // namespace

// Pooled networked items between a host and a guest: reuse on both sides, recovery only on the host,
// unknown and duplicate asset ids, and a host stop.
#include <gtest/gtest.h>

#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/sync/PositionSync.h"
#include "tests/support/SessionWorld.h"
#include "utility/pool/ObjectPoolManager.h"
#include "utility/pool/PoolableObject.h"

namespace {

using gameplay::NetworkObjectPool;
using testsupport::SessionPeer;
using testsupport::SessionWorld;
using utility::PoolableObject;

constexpr std::uint32_t kItemAsset = 2001;
constexpr std::uint32_t kOtherAsset = 2002;

engine::Template* ItemTemplate(const std::string& name, std::uint32_t asset) {
  if (engine::Template* t = engine::Template::Find(name)) return t;
  return engine::Template::Define(name, [asset](engine::Node& root) {
    root.AddComponent<net::NetIdentity>()->assetId = asset;
    root.AddComponent<PoolableObject>();
    root.AddComponent<net::PositionSync>();
  });
}

SessionWorld::Configure WithItems() {
  return [](int, testsupport::SessionPeerOptions& o) {
    o.nodes.configurePool = [](NetworkObjectPool& pool) {
      pool.spawnDatas.push_back({engine::Ref<engine::Template>(ItemTemplate("TestItem", kItemAsset))});
    };
  };
}

PoolableObject* Template(SessionPeer& peer) { return peer.Pool().spawnDatas.front().Poolable(); }

PoolableObject* GuestCopy(SessionPeer& guest, std::uint32_t networkId) {
  net::NetIdentity* id = guest.Client().FindObject(networkId);
  return id != nullptr ? id->GetNode().GetComponent<PoolableObject>() : nullptr;
}

TEST(NetworkObjectPool, ItemsComeFromThePoolsOnBothSidesAndGoBack) {
  SessionWorld world(testsupport::SessionTransport::Memory, 2, WithItems());
  ASSERT_TRUE(world.Form());
  SessionPeer& host = world.Host();
  SessionPeer& guest = world.Guest(1);
  const auto spawn = [&] {
    return host.Do([&] { return host.Rules()->GenerateItemOnServer(Template(host), {1, 2, 3}, engine::Quat::Identity()); });
  };
  PoolableObject* item = spawn();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetTransform().Parent(), host.Rules()->TempFolder.Get());
  std::uint32_t id = item->GetComponent<net::NetIdentity>()->networkId;
  ASSERT_TRUE(world.StepUntil([&] { return GuestCopy(guest, id) != nullptr; }));
  PoolableObject* copy = GuestCopy(guest, id);
  EXPECT_EQ(copy->GetTransform().Parent(), guest.Rules()->TempFolder.Get());
  // A guest never recovers a networked item itself.
  guest.Do([&] { guest.Pool().Recovery(copy); });
  EXPECT_FALSE(copy->IsIdleInPool());

  host.Do([&] { host.Pool().Recovery(item); });
  EXPECT_TRUE(item->IsIdleInPool());
  ASSERT_TRUE(world.StepUntil([&] { return copy->IsIdleInPool(); }));
  // A second recovery leaves it alone.
  host.Do([&] { host.Pool().Recovery(item); });
  EXPECT_TRUE(item->IsIdleInPool());

  // The pools are first-in first-out over their copies: cycling through them comes back to the first
  // instance, on the host and in the guest's copy.
  std::vector<PoolableObject*> hostItems{item};
  std::vector<PoolableObject*> guestItems{copy};
  for (int round = 0; round < utility::ObjectPoolManager::DEFAULT_POOL_SIZE; ++round) {
    PoolableObject* next = spawn();
    ASSERT_NE(next, nullptr);
    id = next->GetComponent<net::NetIdentity>()->networkId;
    ASSERT_TRUE(world.StepUntil([&] { return GuestCopy(guest, id) != nullptr; }));
    hostItems.push_back(next);
    guestItems.push_back(GuestCopy(guest, id));
    if (round + 1 < utility::ObjectPoolManager::DEFAULT_POOL_SIZE) {
      host.Do([&] { host.Pool().Recovery(next); });
      ASSERT_TRUE(world.StepUntil([&] { return guestItems.back()->IsIdleInPool(); }));
    }
  }
  EXPECT_EQ(hostItems.back(), item);
  EXPECT_EQ(guestItems.back(), copy);
  EXPECT_FALSE(copy->IsIdleInPool());

  // On a guest, nothing is generated.
  EXPECT_EQ(guest.Do([&] { return guest.Rules()->GenerateItemOnServer(Template(guest), {}, engine::Quat::Identity()); }),
            nullptr);

  // The host stops: the guest's copies go back to its pool.
  host.Do([&] { host.Manager().StopHost(); });
  ASSERT_TRUE(world.StepUntil([&] { return !guest.Client().Active(); }));
  EXPECT_TRUE(copy->IsIdleInPool());
}

TEST(NetworkObjectPool, UnknownAndDuplicateAssetIds) {
  SessionWorld world(testsupport::SessionTransport::Memory, 1, WithItems());
  SessionPeer& host = world.Host();
  EXPECT_EQ(host.Do([&] { return host.Pool().ClientSpawnHandler(kOtherAsset, {}, engine::Quat::Identity()); }), nullptr);
  EXPECT_EQ(world.CountLines("NetworkObjectPool: no template for asset id 2002"), 1u);

  host.Do([&] {
    engine::Template* twin = ItemTemplate("TwinItem", kItemAsset);
    host.Pool().spawnDatas.push_back({engine::Ref<engine::Template>(twin)});
    EXPECT_EQ(NetworkObjectPool::CheckSpawnDatas(host.Pool().spawnDatas),
              "NetworkObjectPool: the templates TestItem and TwinItem share the asset id 2001");
    EXPECT_THROW(host.Pool().RegisterTemplate(), engine::Error);
  });
}

}  // namespace

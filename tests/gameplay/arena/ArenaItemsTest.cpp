// The pick-up items between a host and a guest: each peer whose copy of a player touches an item runs its
// effect there; what it spawns only the host spawns; coins, keys and sounds count for the local seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/arena/dye/DyeBall.h"
#include "gameplay/arena/dye/DyeHitPlayer.h"
#include "gameplay/arena/dye/DyeMoven.h"
#include "gameplay/arena/dye/DyeScale.h"
#include "gameplay/arena/items/BonusObject.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/Transform.h"
#include "tests/gameplay/arena/ArenaFixture.h"
#include "tests/support/RecordingArenaEffectsLink.h"

namespace {

using gameplay::BonusObject;
using systems::ColorType;
using testsupport::ArenaFixture;
using testsupport::SessionPeer;

class ArenaItems : public ArenaFixture {
 protected:
  audio::NullAudioBackend& Audio(SessionPeer& peer) {
    return *dynamic_cast<audio::NullAudioBackend*>(peer.Engine().GetModule<audio::AudioModule>()->Backend());
  }
  int Plays(SessionPeer& peer, const std::string& clip) {
    const auto& events = Audio(peer).Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const audio::AudioEvent& e) {
      return e.kind == audio::AudioEventKind::Play && e.clip == clip;
    }));
  }
  BonusObject* SpawnItem(const std::string& name, engine::Vec3 at) {
    utility::PoolableObject* item = Spawn(name, at);
    Frame(6);  // the guest has its copy
    return item != nullptr ? item->GetComponent<BonusObject>() : nullptr;
  }
  void Touch(SessionPeer& peer, BonusObject& item, int seat, ColorType colour) {
    peer.Do([&] { item.DoBonus(seat, colour); });
  }
  template <class T>
  std::vector<T*> Live(SessionPeer& peer) {
    return peer.Do([&] { return engine::FindObjects<T>(false); });
  }
};

TEST_F(ArenaItems, EveryKindInksPlaysForTheLocalSeatAndGoesBackEverywhere) {
  const char* kinds[] = {"item/Energy", "item/Coin", "item/Key",      "item/Giant", "item/Shooting",
                         "item/Bomb",   "item/Ball", "item/Straight", "item/Canon"};
  for (const char* kind : kinds) {
    for (const int seat : {0, 2}) {
      SCOPED_TRACE(std::string(kind) + " by seat " + std::to_string(seat));
      const engine::Vec3 at{2.0f, 0.0f, 3.0f};
      BonusObject* item = SpawnItem(kind, at);
      ASSERT_NE(item, nullptr);
      engine::Node* copy = GuestNode(*item);
      ASSERT_TRUE(Out(copy));
      const std::string clip = std::string("sfx/") + kind;
      const int before = Plays(Host(), clip);
      Host().Effects().effects.clear();
      Touch(Host(), *item, seat, ColorType::Green);
      ASSERT_EQ(Host().Effects().effects.size(), 1u);
      const auto& ink = Host().Effects().effects[0];
      EXPECT_EQ(ink.type, systems::ParticleType::InkExplosion);
      EXPECT_EQ(ink.colour, ColorType::Green);
      EXPECT_NEAR(ink.position.y, at.y + 2.5f, 1e-4f);
      EXPECT_NEAR(ink.position.x, at.x, 1e-4f);
      EXPECT_FALSE(Out(&item->GetNode()));
      Frame(2);
      EXPECT_EQ(Plays(Host(), clip) - before, seat == 0 ? 1 : 0);
      EXPECT_TRUE(FrameUntil([&] { return !Out(copy); }, 10));
      Frame(60);  // what the item spawned ends
    }
  }
}

TEST_F(ArenaItems, CoinsCountOnlyForTheSeatThisPeerPlays) {
  BonusObject* byHost = SpawnItem("item/Coin", {0.0f, 0.0f, 0.0f});
  Touch(Host(), *byHost, 0, ColorType::Yellow);
  EXPECT_EQ(Host().Rules()->GetCoin(), 1);
  BonusObject* byOther = SpawnItem("item/Coin", {1.0f, 0.0f, 0.0f});
  Touch(Host(), *byOther, 2, ColorType::Pink);
  EXPECT_EQ(Host().Rules()->GetCoin(), 1);
  // The guest plays seat 1: its own touch counts there and not on the host.
  BonusObject* byGuest = SpawnItem("item/Coin", {2.0f, 0.0f, 0.0f});
  auto* guestCopy = GuestCopy<BonusObject>(*byGuest);
  ASSERT_NE(guestCopy, nullptr);
  ASSERT_EQ(Guest().Do([&] { return Guest().Registry().CurrentLocalPlayerIndex(); }), 1);
  Touch(Guest(), *guestCopy, 1, ColorType::Blue);
  Touch(Host(), *byGuest, 1, ColorType::Blue);
  EXPECT_EQ(Guest().Rules()->GetCoin(), 1);
  EXPECT_EQ(Host().Rules()->GetCoin(), 1);
}

TEST_F(ArenaItems, AKeyCountsAndClearsTheKeyGenerator) {
  BonusObject* key = SpawnItem("item/Key", {0.0f, 0.0f, 0.0f});
  Host().Ground().KeyObjectGeneratorList.emplace_back();
  Touch(Host(), *key, 0, ColorType::Yellow);
  EXPECT_EQ(Host().Rules()->GetKey(), 1);
  EXPECT_TRUE(Host().Ground().KeyObjectGeneratorList.empty());
}

TEST_F(ArenaItems, ABombItemGrowsABlobOfFiveInOneSecondInTheTouchersColour) {
  BonusObject* bomb = SpawnItem("item/Bomb", {1.0f, 0.0f, 1.0f});
  Touch(Host(), *bomb, 0, ColorType::Purple);
  const std::vector<gameplay::DyeScale*> blobs = Live<gameplay::DyeScale>(Host());
  ASSERT_EQ(blobs.size(), 1u);
  gameplay::DyeScale* blob = blobs[0];
  EXPECT_EQ(blob->GetTransform().Position(), engine::Vec3(1.0f, 1.5f, 1.0f));
  EXPECT_EQ(blob->color, ColorType::Purple);
  EXPECT_EQ(blob->GetComponent<gameplay::DyeHitPlayer>()->color, ColorType::Purple);
  float largest = 0.0f;
  int frames = 0;
  while (Out(&blob->GetNode()) && frames < 100) {
    largest = std::max(largest, blob->GetTransform().LocalScale().x);
    Frame();
    ++frames;
  }
  EXPECT_NEAR(largest, 5.0f, 0.01f);
  EXPECT_NEAR(frames * kFrame, 1.0, 0.05);
  EXPECT_GT(CellsOf(Host(), ColorType::Purple).size(), 5u);
}

TEST_F(ArenaItems, AGuestTouchingABombItemShowsTheInkAndSpawnsNothing) {
  BonusObject* bomb = SpawnItem("item/Bomb", {1.0f, 0.0f, 1.0f});
  auto* copy = GuestCopy<BonusObject>(*bomb);
  ASSERT_NE(copy, nullptr);
  Touch(Guest(), *copy, 1, ColorType::Blue);
  ASSERT_EQ(Guest().Effects().effects.size(), 1u);
  EXPECT_EQ(Guest().Effects().effects[0].colour, ColorType::Blue);
  Frame(10);
  EXPECT_TRUE(Live<gameplay::DyeScale>(Host()).empty());
  EXPECT_TRUE(Live<gameplay::DyeScale>(Guest()).empty());
  // The host's item stays until the host's copy of the player takes it.
  EXPECT_TRUE(Out(&bomb->GetNode()));
}

TEST_F(ArenaItems, AStraightItemTouchedTwiceByAGiantSendsOneBlobOfSix) {
  gameplay::PlayerController* local = Host().Registry().GetPlayer(0);
  ASSERT_NE(local, nullptr);
  Host().Do([&] { local->RpcGiant(); });
  ASSERT_TRUE(FrameUntil([&] { return local->IsGiant(); }, 10));
  BonusObject* straight = SpawnItem("item/Straight", {0.0f, 0.0f, 0.0f});
  Touch(Host(), *straight, 0, ColorType::Yellow);
  Touch(Host(), *straight, 0, ColorType::Yellow);
  const std::vector<gameplay::DyeMoven*> blobs = Live<gameplay::DyeMoven>(Host());
  ASSERT_EQ(blobs.size(), 1u);
  EXPECT_EQ(blobs[0]->size, engine::Vec3(6.0f, 6.0f, 6.0f));
  EXPECT_EQ(Host().Effects().effects.size(), 1u);
}

TEST_F(ArenaItems, ABallItemDropsABallTurnedAsThePlayer) {
  gameplay::PlayerController* local = Host().Registry().GetPlayer(0);
  ASSERT_NE(local, nullptr);
  const engine::Quat turned = engine::Quat::Euler({0.0f, 90.0f, 0.0f});
  Host().Do([&] { local->GetTransform().SetRotation(turned); });
  BonusObject* item = SpawnItem("item/Ball", {3.0f, 0.0f, -2.0f});
  const engine::Quat rotation = local->GetTransform().Rotation();
  Touch(Host(), *item, 0, ColorType::Yellow);
  const std::vector<gameplay::DyeBall*> balls = Live<gameplay::DyeBall>(Host());
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_EQ(balls[0]->GetTransform().Position(), engine::Vec3(3.0f, 1.5f, -2.0f));
  const engine::Quat r = balls[0]->GetTransform().Rotation();
  EXPECT_NEAR(std::abs(r.x * rotation.x + r.y * rotation.y + r.z * rotation.z + r.w * rotation.w), 1.0f, 1e-4f);
}

}  // namespace

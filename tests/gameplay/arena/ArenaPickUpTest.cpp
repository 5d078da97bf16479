// Items met through the physics: a player's copy that runs into an energy item takes it on every peer and
// the owner adds the energy once; a reset sweep takes the items it passes back to the pool.
#include <gtest/gtest.h>

#include "gameplay/arena/dye/DyeResetBall.h"
#include "gameplay/arena/items/BonusObject.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "tests/gameplay/arena/ArenaFixture.h"
#include "tests/support/RecordingArenaEffectsLink.h"

namespace {

using systems::ColorType;

class ArenaPickUp : public testsupport::ArenaFixture {};

TEST_F(ArenaPickUp, APlayerRunningIntoEnergyTakesItEverywhereAndGainsOneUnit) {
  utility::PoolableObject* energy = Spawn("item/Energy", {3.0f, 0.0f, 3.0f});
  ASSERT_NE(energy, nullptr);
  Frame(6);
  engine::Node* copy = GuestNode(*energy);
  ASSERT_TRUE(Out(copy));
  gameplay::PlayerController* p = Host().Registry().GetPlayer(0);
  const int before = p->GetEnergy();
  Host().Do([&] {
    p->GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    if (physics::RigidBody* body = p->Body()) body->SetPosition({3.0f, 0.0f, 3.0f});
  });
  ASSERT_TRUE(FrameUntil([&] { return !Out(&energy->GetNode()); }, 10));
  ASSERT_EQ(Host().Effects().effects.size(), 1u);
  EXPECT_EQ(Host().Effects().effects[0].colour, p->skin_color.Get());
  ASSERT_TRUE(FrameUntil([&] { return p->GetEnergy() == before + 1; }, 10));
  EXPECT_TRUE(FrameUntil([&] { return !Out(copy); }, 10));
  Frame(10);
  EXPECT_EQ(p->GetEnergy(), before + 1);
}

TEST_F(ArenaPickUp, AResetSweepTakesTheItemsItPasses) {
  utility::PoolableObject* coin = Spawn("item/Coin", {2.0f, 0.0f, 0.0f});
  utility::PoolableObject* far = Spawn("item/Coin", {12.0f, 0.0f, 12.0f});
  utility::PoolableObject* sweep = Spawn("dye/ResetBall", {0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(coin != nullptr && far != nullptr && sweep != nullptr);
  Frame(2);
  Host().Do([&] {
    auto* ball = sweep->GetComponent<gameplay::DyeResetBall>();
    ball->Setup(0, ColorType::NoColor);
    ball->StartReset(5.0f, 0.5f);
  });
  ASSERT_TRUE(FrameUntil([&] { return !Out(&coin->GetNode()); }, 40));
  EXPECT_TRUE(Out(&far->GetNode()));
  EXPECT_TRUE(Host().Effects().effects.empty());  // no pick-up effect
}

}  // namespace

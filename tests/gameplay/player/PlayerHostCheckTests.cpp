// The host's checks of a guest's input: command amounts and rates, floating outside a clean-up, and the
// bounds on its poses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerMatchSteps.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/net/PlayerPoseGuard.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetPositionSync.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using gameplay::PlayerPoseGuard;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

class PlayerHostChecks : public ::testing::Test {
 protected:
  PlayerHostChecks() : world_(SessionTransport::Memory, 2) {
    EXPECT_TRUE(world_.HostRoom());
    EXPECT_TRUE(world_.Join(1));
    world_.Step(3);
    onHost_ = world_.Host().Registry().GetPlayer(1);
    mine_ = world_.Guest(1).Registry().GetLocalPlayer();
  }
  SessionWorld world_;
  PlayerController* onHost_ = nullptr;
  PlayerController* mine_ = nullptr;
};

TEST_F(PlayerHostChecks, EnergyFromAGuestIsAPickUpOrNothing) {
  ASSERT_NE(onHost_, nullptr);
  ASSERT_NE(mine_, nullptr);
  struct Row {
    float amount;
    float after;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  float expected = 0.0f;
  for (const Row& row : {Row{nan, 0.0f}, Row{-1.0f, 0.0f}, Row{0.0f, 0.0f}, Row{inf, 0.0f}, Row{0.5f, 0.5f},
                         Row{2.0f, 1.5f}}) {
    world_.Guest(1).Do([&] { mine_->CmdAddEnergy(row.amount); });
    world_.Step(3);
    expected = row.after;
    EXPECT_EQ(onHost_->currentEnergy.Get(), expected) << row.amount;
  }
  // A hundred in one second: twenty pass.
  world_.Guest(1).Do([&] { onHost_->currentEnergy = 0.0f; });
  world_.Host().Do([&] { onHost_->currentEnergy = 0.0f; });
  world_.Guest(1).Do([&] {
    for (int i = 0; i < 100; ++i) mine_->CmdAddEnergy(0.01f);
  });
  world_.Step(3);
  EXPECT_NEAR(onHost_->currentEnergy.Get(), 0.2f, 1e-4f);
}

TEST_F(PlayerHostChecks, FloatingOnlyDuringAHostCleanUpAndNoCommandsForOthers) {
  world_.Guest(1).Do([&] { mine_->CmdSetIsFloating(true); });
  world_.Step(3);
  EXPECT_FALSE(onHost_->IsFloating.Get());
  // The guest's copy of the host's player is not its own.
  PlayerController* hostsPlayer = world_.Guest(1).Registry().GetPlayer(0);
  ASSERT_NE(hostsPlayer, nullptr);
  EXPECT_FALSE(world_.Guest(1).Do([&] { return hostsPlayer->CmdSetReady(true); }));
  world_.Step(3);
  EXPECT_FALSE(world_.Host().Registry().GetPlayer(0)->ready.Get());
}

TEST_F(PlayerHostChecks, AGuestsPoseOutsideEveryPlaceIsHeldToItsLobbySpot) {
  world_.Guest(1).Do([&] { mine_->GetTransform().SetPosition({500, 10, 500}); });
  world_.Step(20);
  EXPECT_EQ(onHost_->GetTransform().Position(), gameplay::PlayerMatchSteps::LobbySpot(1));
}

TEST(PlayerPoseGuard, TheTableOfSamples) {
  struct Row {
    const char* name;
    engine::Vec3 from;
    engine::Vec3 to;
    std::uint32_t ms;
    bool teleport;
    engine::Vec3 expected;
  };
  // A 30 x 20 grid: |x| <= 18, |z| <= 13.
  const std::vector<Row> rows = {
      {"inside, slow", {0, 1, 0}, {1, 1, 0}, 100, false, {1, 1, 0}},
      {"too fast: 60 u/s", {0, 1, 0}, {10, 1, 0}, 100, false, {6, 1, 0}},
      {"outside: clamped", {17, 1, 0}, {19, 1, 0}, 100, false, {18, 1, 0}},
      {"below the floor: clamped", {0, 1, 0}, {0, -40, 0}, 100, false, {0, -30, 0}},
      {"jump into the park box", {0, 1, 0}, {950, 950, 950}, 20, true, {950, 950, 950}},
      {"jump to the centre", {17, 1, 0}, {1, 50, 1}, 20, true, {1, 50, 1}},
      {"jump elsewhere: a move", {0, 1, 0}, {15, 1, 0}, 100, true, {6, 1, 0}},
      {"jump to the lobby spot", {0, 1, 0}, {10100, 50, 10100}, 20, true, {10100, 50, 10100}},
  };
  for (const Row& row : rows) {
    PlayerPoseGuard guard(2, engine::Vec2Int(30, 20));
    net::NetPositionSync first;
    first.position = row.from;
    first.timeMs = 1000;
    guard.Filter(first);
    net::NetPositionSync next;
    next.position = row.to;
    next.timeMs = 1000 + row.ms;
    next.teleport = row.teleport ? 1 : 0;
    next.velocity = {300, 0, 0};
    EXPECT_TRUE(guard.Filter(next)) << row.name;
    EXPECT_NEAR(next.position.x, row.expected.x, 1e-3f) << row.name;
    EXPECT_NEAR(next.position.y, row.expected.y, 1e-3f) << row.name;
    EXPECT_NEAR(next.position.z, row.expected.z, 1e-3f) << row.name;
    EXPECT_NEAR(next.velocity.Magnitude(), 150.0f, 1e-3f) << row.name;
  }
}

}  // namespace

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
#include "platform/net/sync/PositionSync.h"
#include "systems/player/PlayerSystem.h"
#include "tests/support/RecordingFoodBarLink.h"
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

TEST_F(PlayerHostChecks, AGuestsCommandsPassAtTheirRatesOnly) {
  ASSERT_NE(mine_, nullptr);
  // Sustained at 100 a second for three seconds: a full bucket of 20, then 20 a second.
  for (int frame = 0; frame < 180; ++frame) {
    world_.Guest(1).Do([&] {
      for (int i = 0; i < (frame % 3 == 2 ? 1 : 2); ++i) mine_->CmdAddEnergy(0.01f);
    });
    world_.Step(1);
  }
  world_.Step(3);
  const float accepted = onHost_->currentEnergy.Get() / 0.01f;
  EXPECT_GE(accepted, 75.0f);
  EXPECT_LE(accepted, 81.0f);
  const std::size_t lines = world_.CountLines("CmdAddEnergy dropped: more than 20 per second from seat 1");
  EXPECT_GE(lines, 1u);
  EXPECT_LE(lines, 3u) << "a line a second at most";

  // Ten uses in a burst: each reaches the owner's gauge.
  world_.Host().Do([&] { onHost_->currentEnergy = 5.0f; });
  world_.Step(3);
  world_.Guest(1).Do([&] {
    for (int i = 0; i < 100; ++i) mine_->CmdUseEnergy();
  });
  world_.Step(4);
  EXPECT_EQ(world_.Guest(1).FoodBar().resets, 10);

  // Twenty switches of the bubble or the body pass; the 21st would flip it back.
  const auto alternate = [&](auto command) {
    world_.Guest(1).Do([&] {
      for (int i = 0; i < 21; ++i) command(i % 2 == 0 && i != 19);
    });
    world_.Step(4);
  };
  alternate([&](bool on) { mine_->CmdBubbleEffect(on); });
  EXPECT_FALSE(onHost_->bubbleStatus.Get());
  alternate([&](bool on) { mine_->CmdSetKinematic(on); });
  EXPECT_FALSE(onHost_->isKinematic.Get());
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

// A second guest sees the first guest's player where the host put it.
TEST(PlayerHostPoses, TheRelayedPoseIsTheClampedOne) {
  SessionWorld world(SessionTransport::Memory, 3, [](int, testsupport::SessionPeerOptions& o) { o.scriptedRules = true; });
  ASSERT_TRUE(world.Form());
  for (int i = 0; i < 3; ++i) world.Peer(i).Do([&] { world.Peer(i).App().StartGame(); });
  ASSERT_TRUE(world.StepUntil([&] {
    for (int i = 0; i < 3; ++i) {
      if (world.Peer(i).App().CurrentApplicationState() != framework::ApplicationController::ApplicationState::Gaming) return false;
    }
    return true;
  }));
  PlayerController* mine = world.Guest(1).Registry().GetLocalPlayer();
  PlayerController* onHost = world.Host().Registry().GetPlayer(1);
  PlayerController* seen = world.Guest(2).Registry().GetPlayer(1);
  ASSERT_NE(seen, nullptr);
  const engine::Vec2Int grid = world.Host().Player().GetCurrentPlayMode().fieldRange;
  const float edge = static_cast<float>(grid.x) * 0.5f + 3.0f;
  struct Row {
    const char* name;
    engine::Vec3 sent;
    bool teleport;
    engine::Vec3 held;
  };
  const std::vector<Row> rows = {
      {"a jump near the centre", {1, 1, 1}, true, {1, 1, 1}},
      {"a slow move", {2, 1, 1}, false, {2, 1, 1}},
      {"past the side: clamped", {edge + 40.0f, 1, 1}, false, {edge, 1, 1}},
      {"under the floor: clamped", {edge, -80, 1}, false, {edge, -30, 1}},
  };
  for (const Row& row : rows) {
    world.Guest(1).Do([&] {
      mine->GetTransform().SetPosition(row.sent);
      if (row.teleport) mine->GetComponent<net::PositionSync>()->Teleport();
    });
    // A pose that stands still goes out a few times and then once a second: the host's speed bound
    // takes the rest of the way at the next keyframe.
    world.Step(90);
    EXPECT_LT((onHost->GetTransform().Position() - row.held).Magnitude(), 1e-3f) << row.name << onHost->GetTransform().Position();
    EXPECT_LT((seen->GetTransform().Position() - row.held).Magnitude(), 1e-3f) << row.name << seen->GetTransform().Position();
  }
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

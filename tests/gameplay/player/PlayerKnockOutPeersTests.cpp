// The knock-out on a host and a guest: the copy that owns the player parks it, returns it and releases
// it; every other copy runs the routine for its flags and takes the pose from the position sync. Over
// the in-memory transport with no latency and with three frames of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/net/PlayerPoseGuard.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using gameplay::PlayerPoseGuard;
using testsupport::SessionPeer;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

constexpr double kFrame = 1.0 / 60.0;

bool Gaming(SessionPeer& peer) {
  return peer.App().CurrentApplicationState() == framework::ApplicationController::ApplicationState::Gaming;
}

class PlayerKnockOutPeers : public ::testing::TestWithParam<SessionTransport> {
 protected:
  PlayerKnockOutPeers()
      : world_(GetParam(), 2, [](int, testsupport::SessionPeerOptions& o) { o.scriptedRules = true; }) {
    EXPECT_TRUE(world_.Form());
    for (int i = 0; i < 2; ++i) world_.Peer(i).Do([&] { world_.Peer(i).App().StartGame(); });
    EXPECT_TRUE(world_.StepUntil([&] { return Gaming(world_.Host()) && Gaming(world_.Guest(1)); }));
    world_.Host().Do([&] { world_.Host().Manager().CreateAIPlayer(2); });
    EXPECT_TRUE(world_.StepUntil([&] { return world_.Guest(1).Registry().GetPlayer(2) != nullptr; }));
  }
  PlayerController* Copy(int peer, int seat) { return world_.Peer(peer).Registry().GetPlayer(seat); }

  SessionWorld world_;
};

std::string Name(const ::testing::TestParamInfo<SessionTransport>& info) {
  return info.param == SessionTransport::Memory ? "NoLatency" : "ThreeFrames";
}

TEST_P(PlayerKnockOutPeers, TheOwnerParksReturnsAndReleasesEveryOtherCopyFollows) {
  struct Row {
    const char* name;
    int seat;
    int owner;  // the peer whose copy moves the player
    float dy;   // where it reappears, from its start spot
    bool cover;  // the owner's peer shows the cover and the count-down
    double releasedAfter;  // seconds from parking to the owner's release
  };
  const std::vector<Row> rows = {
      {"computer player", 2, 0, 20.0f, false, 2.0},
      {"host's own human", 0, 0, -10.0f, true, 2.5},
      {"guest's human", 1, 1, -10.0f, true, 2.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int other = 1 - row.owner;
    PlayerController* owned = Copy(row.owner, row.seat);
    PlayerController* copy = Copy(other, row.seat);
    PlayerController* onHost = Copy(0, row.seat);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(copy, nullptr);
    const engine::Vec3 home(3.0f, 50.0f, -1.0f);
    SessionPeer& ownerPeer = world_.Peer(row.owner);
    ownerPeer.Do([&] {
      owned->initPosition = home;
      owned->CmdSetKinematic(false);
    });
    world_.Step(6);
    ASSERT_FALSE(onHost->isKinematic.Get());
    world_.Host().Pages().calls.clear();
    world_.Guest(1).Pages().calls.clear();
    owned->countDownShown.clear();
    world_.Host().Do([&] { onHost->RpcFly(); });

    // Out of view at once (no camera): the owner parks it at whole numbers far away.
    ASSERT_TRUE(world_.StepUntil([&] { return PlayerPoseGuard::InParkBox(owned->GetTransform().Position()); }, 30));
    const double parked = ownerPeer.Engine().time;
    const engine::Vec3 park = owned->GetTransform().Position();
    world_.Step(12);
    EXPECT_LT((owned->GetTransform().Position() - park).Magnitude(), 0.5f) << "it stays parked";
    EXPECT_EQ(park.x, std::floor(park.x));
    EXPECT_TRUE(world_.StepUntil([&] { return copy->flyRoutine.Running() && copy->IsFlying; }, 10));
    EXPECT_TRUE(world_.StepUntil([&] { return (copy->GetTransform().Position() - park).Magnitude() < 0.5f; }, 20))
        << "the other copy's pose comes from the sync: " << copy->GetTransform().Position() << " " << park;

    const engine::Vec3 back = home + engine::Vec3(0.0f, row.dy, 0.0f);
    ASSERT_TRUE(world_.StepUntil([&] { return owned->GetTransform().Position() == back; }, 60));
    EXPECT_NEAR(ownerPeer.Engine().time - parked, 0.5, 0.1);
    EXPECT_TRUE(world_.StepUntil([&] { return (copy->GetTransform().Position() - back).Magnitude() < 0.01f; }, 20))
        << "and follows it back";
    EXPECT_TRUE(onHost->isKinematic.Get());

    ASSERT_TRUE(world_.StepUntil([&] { return !onHost->isKinematic.Get(); }, 240));
    const double latency = GetParam() == SessionTransport::Memory ? 0.0 : 3 * kFrame;
    EXPECT_NEAR(ownerPeer.Engine().time - parked - latency, row.releasedAfter, 0.1);
    EXPECT_FALSE(owned->IsReverting);
    EXPECT_FALSE(owned->flyRoutine.Running());
    EXPECT_TRUE(world_.StepUntil([&] { return !copy->flyRoutine.Running() && !copy->IsReverting; }, 120));

    const std::vector<std::string> overlays = {"ShowOverlay(SoildBG)", "LeaveOverlay(SoildBG)",
                                               "ShowOverlay(DiedCountDown)", "LeaveOverlay(DiedCountDown)"};
    EXPECT_EQ(ownerPeer.Pages().calls, row.cover ? overlays : std::vector<std::string>{});
    const std::vector<int> counted = row.cover ? std::vector<int>{2, 1} : std::vector<int>();
    EXPECT_EQ(owned->countDownShown, counted);
    EXPECT_TRUE(world_.Peer(other).Pages().calls.empty());
    EXPECT_TRUE(copy->countDownShown.empty());
    // Stand it still again for the next row.
    ownerPeer.Do([&] { owned->CmdSetKinematic(true); });
    world_.Step(6);
  }
}

INSTANTIATE_TEST_SUITE_P(Latency, PlayerKnockOutPeers,
                         ::testing::Values(SessionTransport::Memory, SessionTransport::MemoryLatency3), Name);

}  // namespace

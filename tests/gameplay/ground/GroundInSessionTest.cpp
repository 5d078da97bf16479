// The ground inside the match session: the session's own handlers apply the host's hits and counts on
// every peer, the sweep's reset ball comes from the network pool and goes back to it, and host and
// guests end with equal grids and scores, in memory and over ENet on 127.0.0.1.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gameplay/arena/dye/DyeResetBall.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Queries.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/SessionWorld.h"

namespace gameplay {
namespace {

using systems::ColorType;
using systems::DyeLayer;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

constexpr double kFrame = 0.02;

class GroundInSession : public ::testing::TestWithParam<SessionTransport> {
 protected:
  void SetUp() override {
    // Modes with clean-ups: the host counts only when asked, adding to the totals.
    world = std::make_unique<SessionWorld>(GetParam(), 2, [](int, testsupport::SessionPeerOptions& options) {
      options.editContent = [](testsupport::SystemsContent& c) {
        for (auto& mode : c.player.playMode) mode.needCleanUp = true;
      };
    });
    ASSERT_TRUE(world->Form());
    for (int i = 0; i < 2; ++i) world->Peer(i).Do([&] { world->Peer(i).Ground().GenerateOrReset({20, 30}); });
    ASSERT_TRUE(Host().CurrentMode().needCleanUp);
  }
  void TearDown() override {
    const std::vector<std::string> errors = world->UnexpectedErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  GroundBlockController& Host() { return world->Host().Ground(); }
  GroundBlockController& Guest() { return world->Guest(1).Ground(); }
  void Frame(int frames = 1) {
    for (int f = 0; f < frames; ++f) {
      for (int i = 0; i < 2; ++i) world->Peer(i).Step(kFrame);
    }
  }
  bool Same() {
    if (!test::SameColors(Host().Grid(), Guest().Grid())) return false;
    const GroundScore& a = Host().groundScore;
    const GroundScore& b = Guest().groundScore;
    return a.yellowScore == b.yellowScore && a.blueScore == b.blueScore && a.greenScore == b.greenScore &&
           a.pinkScore == b.pinkScore && a.purpleScore == b.purpleScore;
  }
  int Painted(GroundBlockController& g) {
    int n = 0;
    for (int c = 0; c < 5; ++c) n += g.Grid().CellsOf(c);
    return n;
  }

  std::unique_ptr<SessionWorld> world;
};

TEST_P(GroundInSession, TwoHundredHitsAndASweepLeaveBothGridsAndScoresEqual) {
  engine::Random random(200);
  world->Host().Do([&] {
    for (int k = 0; k < 200; ++k) {
      const physics::GridCell cell{Host().Lattice(), random.Range(0, 20), random.Range(0, 30)};
      Host().HitGround(cell, k % 6, static_cast<ColorType>(random.Range(0, 5)), DyeLayer::Player);
    }
  });
  Frame(2);
  world->Host().Do([&] { Host().CalculateScore(false); });
  ASSERT_TRUE(world->StepUntil([&] { return Same() && Guest().groundScore.ServerScoreUpdataTime > 0.0f; }));
  const int painted = Painted(Host());
  EXPECT_GT(painted, 100);
  EXPECT_EQ(Host().groundScore.yellowScore + Host().groundScore.blueScore + Host().groundScore.greenScore +
                Host().groundScore.pinkScore + Host().groundScore.purpleScore,
            painted);

  std::array<engine::RoutineHandle, 2> sweeps;
  for (int i = 0; i < 2; ++i) {
    world->Peer(i).Do([&] {
      GroundBlockController& g = world->Peer(i).Ground();
      sweeps[static_cast<std::size_t>(i)] = g.StartRoutine(g.CleanUp());
    });
  }
  // The ball is a pooled network object: the guest sees it too, and it never paints there.
  Frame(10);
  std::size_t balls = 0;
  world->Guest(1).Do([&] { balls = engine::FindObjects<DyeResetBall>(false).size(); });
  EXPECT_EQ(balls, 1u);
  ASSERT_TRUE(world->StepUntil([&] { return !sweeps[0].Running() && !sweeps[1].Running(); }, 400));
  world->Host().Do([&] { Host().CalculateScore(false); });
  ASSERT_TRUE(world->StepUntil([&] { return Same() && Painted(Guest()) == 0; }));
  EXPECT_EQ(Painted(Host()), 0);
  // Counted once before and once after the sweep: the totals keep what was painted.
  EXPECT_EQ(Guest().groundScore.yellowScore + Guest().groundScore.blueScore + Guest().groundScore.greenScore +
                Guest().groundScore.pinkScore + Guest().groundScore.purpleScore,
            painted);
  // Back in its pool and gone from the guest.
  ASSERT_TRUE(world->StepUntil(
      [&] {
        std::size_t live = 0;
        world->Guest(1).Do([&] { live = engine::FindObjects<DyeResetBall>(false).size(); });
        return live == 0;
      },
      60));
}

INSTANTIATE_TEST_SUITE_P(Transports, GroundInSession,
                         ::testing::Values(SessionTransport::Memory, SessionTransport::MemoryLatency3,
                                           SessionTransport::Enet),
                         [](const ::testing::TestParamInfo<SessionTransport>& info) {
                           return std::string(testsupport::SessionTransportName(info.param));
                         });

}  // namespace
}  // namespace gameplay

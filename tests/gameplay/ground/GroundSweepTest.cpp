// The clean-up sweep over a host and a guest: the reset object's size and path, the grids it empties on
// both peers, the guest's wait for the host's count, the live-ranking calls and the log.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/arena/dye/DyeResetBall.h"
#include "gameplay/arena/dye/DyeResetBox.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/NetTestSession.h"
#include "tests/support/RecordingLiveRankLink.h"
#include "tests/support/SeamCallLog.h"

namespace gameplay {
namespace {

using systems::ColorType;
using systems::DyeLayer;
using testsupport::NetTestSession;
using testsupport::NetTransportKind;

constexpr double kFrame = 0.02;

class GroundSweep : public ::testing::Test {
 protected:
  void Start(engine::Vec2Int size, NetTransportKind kind = NetTransportKind::Memory, bool sphere = true) {
    session = std::make_unique<NetTestSession>(kind, 2);
    ASSERT_TRUE(session->Form());
    testsupport::SeamCallLog::Instance().Clear();
    for (int i = 0; i < 2; ++i) {
      session->Peer(i).Do([&] {
        GroundBlockController* g = test::MakeGround();
        test::RegisterGroundHandlers(session->Peer(i).World(), *g);
        g->standaloneMode.needCleanUp = true;
        g->useSphere = sphere;
        g->liveRank = &liveRank;
        g->GenerateOrReset(size);
        grounds[static_cast<std::size_t>(i)] = g;
      });
    }
  }
  void TearDown() override {
    if (!session) return;
    const std::vector<std::string> errors = session->UnexpectedErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  GroundBlockController& Host() { return *grounds[0]; }
  GroundBlockController& Guest() { return *grounds[1]; }
  void Frame(int frames = 1) {
    for (int f = 0; f < frames; ++f) {
      for (int i = 0; i < 2; ++i) session->Peer(i).Step(kFrame);
    }
  }
  // Paints every cell on both peers through the host's broadcast.
  void PaintAll(ColorType color) {
    session->Peer(0).Do([&] {
      for (int x = 0; x < Host().Grid().X(); ++x) {
        for (int y = 0; y < Host().Grid().Y(); ++y) {
          Host().HitGround(physics::GridCell{Host().Lattice(), x, y}, 0, color, DyeLayer::Player);
        }
      }
    });
    ASSERT_TRUE(session->StepUntil(
        [&] { return Guest().Grid().CellsOf(static_cast<int>(color)) == Guest().Grid().X() * Guest().Grid().Y(); },
        60));
  }
  // Starts the sweep on every peer; the routines run on the controllers.
  void StartSweeps(bool host = true, bool guest = true) {
    for (int i = 0; i < 2; ++i) {
      if ((i == 0 && !host) || (i == 1 && !guest)) continue;
      session->Peer(i).Do([&] {
        GroundBlockController* g = grounds[static_cast<std::size_t>(i)];
        sweeps[static_cast<std::size_t>(i)] = g->StartRoutine(g->CleanUp());
      });
    }
  }
  template <class T>
  T* HostResetObject() {
    return session->Peer(0).Do([&]() -> T* {
      for (const auto& node : session->Host().Engine().ActiveScene()->Roots()) {
        if (T* t = node->GetComponent<T>()) return t;
      }
      return nullptr;
    });
  }

  std::unique_ptr<NetTestSession> session;
  std::array<GroundBlockController*, 2> grounds{};
  std::array<engine::RoutineHandle, 2> sweeps;
  testsupport::RecordingLiveRankLink liveRank;
};

TEST_F(GroundSweep, TheSphereEmptiesBothGridsAndCellsRepaintedBehindTheFrontStayPainted) {
  Start({20, 30});
  PaintAll(ColorType::Pink);
  // The host counts first, as the match does; the guest's sweep waits for that count.
  session->Peer(0).Do([&] { Host().CalculateScore(false); });
  StartSweeps();
  Frame();
  auto* ball = HostResetObject<DyeResetBall>();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(Host().cleanUpRangeMax, 21.75f);
  EXPECT_TRUE(ball->isInit);
  EXPECT_EQ(ball->color, ColorType::NoColor);
  // Halfway, a player repaints the centre behind the front.
  Frame(60);
  session->Peer(0).Do([&] {
    Host().HitGround(physics::GridCell{Host().Lattice(), 10, 15}, 2, ColorType::Green, DyeLayer::Player);
  });
  Frame(60);
  for (GroundBlockController* g : grounds) {
    EXPECT_EQ(g->Grid().CellsOf(3), 0);
    EXPECT_EQ(g->Grid().Color(10, 15), 2);
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 30; ++y) EXPECT_TRUE(g->CheckBlockAvailable(x, y));
    }
  }
  // Done: the ball is back to 0 and off.
  Frame(5);
  EXPECT_EQ(ball->Sphere()->Radius(), 0.0f);
  EXPECT_FALSE(ball->GetNode().ActiveSelf());
  EXPECT_FALSE(sweeps[0].Running());
  EXPECT_FALSE(sweeps[1].Running());
  EXPECT_EQ(session->CountLines("Do CleanUp"), 2u);  // once per sweep, on each peer
  const std::vector<std::string> calls = testsupport::SeamCallLog::Instance().Calls();
  EXPECT_EQ(calls, (std::vector<std::string>{"PlayOneTime(0,2,1,1)", "PlayGetPointParticle()", "PlayOneTime(0,2,1,1)",
                                             "PlayGetPointParticle()"}));
}

TEST_F(GroundSweep, OnAHundredByHundredGridTheSphereGrowsTo72AndAHalf) {
  Start({100, 100});
  StartSweeps(true, false);
  Frame();
  EXPECT_EQ(Host().cleanUpRangeMax, 72.5f);
  auto* ball = HostResetObject<DyeResetBall>();
  ASSERT_NE(ball, nullptr);
  float largest = 0.0f;
  for (int f = 0; f < 110; ++f) {
    Frame();
    largest = std::max(largest, ball->Sphere()->Radius());
  }
  EXPECT_NEAR(largest, 72.5f, 0.5f);
}

TEST_F(GroundSweep, TheBoxRunsFromSixteenToMinusSixteenOnThirtyOneRows) {
  Start({20, 31}, NetTransportKind::Memory, false);
  PaintAll(ColorType::Blue);
  StartSweeps(true, false);
  Frame();
  auto* box = HostResetObject<DyeResetBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->GetTransform().Position().z, 16.0f, 0.05f);
  EXPECT_EQ(box->Box()->Size().x, 40.0f);
  EXPECT_EQ(box->GetTransform().Position().y, -2.0f);
  float lowest = 100.0f;
  for (int f = 0; f < 110; ++f) {
    Frame();
    if (box->GetNode().ActiveSelf()) lowest = std::min(lowest, box->GetTransform().Position().z);
  }
  EXPECT_NEAR(lowest, -16.0f, 0.05f);
  ASSERT_TRUE(session->StepUntil([&] { return Guest().Grid().CellsOf(1) == 0; }, 30));
  EXPECT_EQ(Host().Grid().CellsOf(1), 0);
}

TEST_F(GroundSweep, TheHostStartsAtOnceTheGuestWaitsForANewerCountOrFiveSeconds) {
  Start({10, 10});
  // A first sweep with the host's count.
  session->Peer(0).Do([&] { Host().CalculateScore(false); });
  Frame(2);
  StartSweeps();
  Frame(110);
  ASSERT_EQ(session->CountLines("Do CleanUp"), 2u);
  ASSERT_FALSE(sweeps[1].Running());
  const float used = Guest().lastScoreUpdateTime;
  EXPECT_EQ(used, Guest().groundScore.ServerScoreUpdataTime);
  // No newer count: the host goes at once, the guest waits 5 s of game time, warns once and goes on.
  StartSweeps();
  Frame();
  EXPECT_EQ(session->CountLines("Do CleanUp"), 3u);
  Frame(240);
  EXPECT_EQ(session->CountLines("Do CleanUp"), 3u);
  Frame(20);
  EXPECT_EQ(session->CountLines("Do CleanUp"), 4u);
  EXPECT_EQ(session->CountLines("no score from the host"), 1u);
  EXPECT_EQ(Guest().lastScoreUpdateTime, used);
  Frame(110);
  ASSERT_FALSE(sweeps[1].Running());
  // A newer count: the guest goes once it arrives.
  StartSweeps(false, true);
  Frame(30);
  EXPECT_EQ(session->CountLines("Do CleanUp"), 4u);
  session->Peer(0).Do([&] { Host().CalculateScore(false); });
  ASSERT_TRUE(session->StepUntil([&] { return session->CountLines("Do CleanUp") == 5u; }, 10));
  EXPECT_EQ(session->CountLines("no score from the host"), 1u);
  EXPECT_GT(Guest().lastScoreUpdateTime, used);
}

}  // namespace
}  // namespace gameplay

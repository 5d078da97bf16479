// Painting and counting over a host and a guest: the host sends every hit it would apply, every peer
// applies what the host sent, and both grids and scores end equal. Frames of 0.02 s: one physics step
// each.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/arena/items/BonusObjectSetting.h"
#include "gameplay/ground/GroundBlockView.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/NetTestSession.h"

namespace gameplay {
namespace {

using systems::ColorType;
using systems::DyeLayer;
using testsupport::NetTestPeer;
using testsupport::NetTestSession;
using testsupport::NetTransportKind;

constexpr double kFrame = 0.02;

struct PeerGround {
  GroundBlockController* ground = nullptr;
  test::TestPainter* painter = nullptr;
  int hits = 0;    // HitGroundMessages handled
  int scores = 0;  // ScoreMessages handled
};

class GroundSession : public ::testing::TestWithParam<NetTransportKind> {
 protected:
  void SetUp() override {
    session = std::make_unique<NetTestSession>(GetParam(), 2);
    ASSERT_TRUE(session->Form());
    for (int i = 0; i < 2; ++i) {
      NetTestPeer& peer = session->Peer(i);
      PeerGround& g = peers[static_cast<std::size_t>(i)];
      peer.Do([&] {
        g.ground = test::MakeGround();
        // What the session's handlers do, counted.
        engine::Ref<GroundBlockController> ref(g.ground);
        peer.World().Client().RegisterHandler<HitGroundMessage>([ref, &g](const HitGroundMessage& m) {
          ++g.hits;
          if (GroundBlockController* c = ref.Get()) c->DoHitGroundImpl(m.x, m.y, m.playerIndex, m.color, m.layer);
        });
        peer.World().Client().RegisterHandler<ScoreMessage>([ref, &g](const ScoreMessage& m) {
          ++g.scores;
          if (GroundBlockController* c = ref.Get()) c->groundScore.GetServerScore(m);
        });
        g.ground->standaloneMode.needCleanUp = true;  // no per-step counts unless a test wants them
        g.ground->GenerateOrReset({40, 10});
        g.painter = test::MakePainter(*g.ground, Far(), 0.3f, ColorType::Yellow);
      });
    }
  }
  void TearDown() override {
    const std::vector<std::string> errors = session->UnexpectedErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  static engine::Vec3 Far() { return {60.0f, 1.0f, 0.0f}; }
  // The centre of cell (i, j) of the 40 x 10 grid.
  static engine::Vec3 Cell(int i, int j) {
    return {0.5f + static_cast<float>(i - 20), 1.0f, 0.5f + static_cast<float>(j - 5)};
  }
  GroundBlockController& Host() { return *peers[0].ground; }
  GroundBlockController& Guest() { return *peers[1].ground; }
  void MovePainters(engine::Vec3 to) {
    for (int i = 0; i < 2; ++i) {
      session->Peer(i).Do([&] { peers[static_cast<std::size_t>(i)].painter->GetTransform().SetPosition(to); });
    }
  }
  void Frame(int frames = 1) {
    for (int f = 0; f < frames; ++f) {
      for (int i = 0; i < 2; ++i) session->Peer(i).Step(kFrame);
    }
  }
  bool GridsEqual() { return test::SameColors(Host().Grid(), Guest().Grid()); }
  bool Settle() {
    return session->StepUntil([&] { return GridsEqual(); }, 60);
  }

  std::unique_ptr<NetTestSession> session;
  std::array<PeerGround, 2> peers;
};

TEST_P(GroundSession, APainterCrossingFortyCellsPaintsTheHostOneFrameLaterAndTheGuestAfterTheLatency) {
  for (int i = 0; i < 40; ++i) {
    MovePainters(Cell(i, 5));
    Frame();
    // The touch of this step reaches the host's own handler at the next early update.
    EXPECT_EQ(Host().Grid().Color(i, 5), -1) << i;
    if (i > 0) EXPECT_EQ(Host().Grid().Color(i - 1, 5), 0) << i;
  }
  Frame();
  EXPECT_EQ(Host().Grid().CellsOf(0), 40);
  EXPECT_TRUE(session->StepUntil([&] { return Guest().Grid().CellsOf(0) == 40; }, 30));
  EXPECT_TRUE(GridsEqual());
  EXPECT_EQ(peers[0].hits, 40);
  EXPECT_EQ(peers[1].hits, 40);
}

TEST_P(GroundSession, EnteringAPaintedCellSendsAgainAndAGuestsHitGroundSendsNothing) {
  MovePainters(Cell(3, 3));
  Frame(2);
  MovePainters(Far());
  Frame();
  MovePainters(Cell(3, 3));
  Frame(2);
  EXPECT_EQ(peers[0].hits, 2);
  ASSERT_TRUE(Settle());
  // A guest asks directly: nothing goes out.
  const int hostHits = peers[0].hits;
  session->Peer(1).Do([&] {
    Guest().HitGround(physics::GridCell{Guest().Lattice(), 9, 9}, 1, ColorType::Blue, DyeLayer::Player);
  });
  Frame(8);
  EXPECT_EQ(peers[0].hits, hostHits);
  EXPECT_EQ(Host().Grid().Color(9, 9), -1);
  EXPECT_EQ(Guest().Grid().Color(9, 9), -1);
}

TEST_P(GroundSession, AGuestsForgedHitMessageChangesNothingOnTheHost) {
  session->Peer(1).Do([&] {
    session->Guest(1).Client().Send(HitGroundMessage{4, 4, 1, ColorType::Purple, DyeLayer::All});
  });
  Frame(10);
  EXPECT_EQ(Host().Grid().Color(4, 4), -1);
  EXPECT_EQ(Guest().Grid().Color(4, 4), -1);
  EXPECT_EQ(peers[0].hits + peers[1].hits, 0);
}

TEST_P(GroundSession, AColourlessPlayerNeverErases) {
  MovePainters(Cell(7, 2));
  Frame(2);
  MovePainters(Far());
  Frame();
  for (PeerGround& g : peers) {
    g.painter->color = ColorType::NoColor;
    g.painter->layer = DyeLayer::Player;
  }
  MovePainters(Cell(7, 2));
  Frame(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Host().Grid().Color(7, 2), 0);
  EXPECT_EQ(peers[0].hits, 1);
  // A reset object on the DyeObject layer does erase.
  for (PeerGround& g : peers) g.painter->layer = DyeLayer::DyeObject;
  MovePainters(Far());
  Frame();
  MovePainters(Cell(7, 2));
  Frame(2);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Guest().Grid().Color(7, 2), -1);
}

TEST_P(GroundSession, CountsComeFromTheHostAndEveryPeerStoresThem) {
  MovePainters(Cell(1, 1));
  Frame(2);
  MovePainters(Cell(2, 1));
  Frame(2);
  ASSERT_TRUE(Settle());
  // A guest's count, or a count with no grid, does nothing.
  session->Peer(1).Do([&] { Guest().CalculateScore(true); });
  Frame(5);
  EXPECT_EQ(peers[0].scores + peers[1].scores, 0);
  // A clean-up mode adds at each count.
  session->Peer(0).Do([&] { Host().CalculateScore(false); });
  ASSERT_TRUE(session->StepUntil([&] { return Guest().groundScore.yellowScore == 2; }, 30));
  EXPECT_EQ(Host().groundScore.yellowScore, 2);
  session->Peer(0).Do([&] { Host().CalculateScore(false); });
  ASSERT_TRUE(session->StepUntil([&] { return Guest().groundScore.yellowScore == 4; }, 30));
  session->Peer(0).Do([&] { Host().CalculateScore(true); });
  ASSERT_TRUE(session->StepUntil([&] { return Guest().groundScore.yellowScore == 2; }, 30));
  EXPECT_EQ(Host().groundScore.GetTopScorePlayer(), ColorType::Yellow);
}

TEST_P(GroundSession, AModeWithoutCleanUpsCountsOnTheHostsStepsOnlyOnAChange) {
  for (PeerGround& g : peers) g.ground->standaloneMode.needCleanUp = false;
  Frame(20);  // the first count (all zero) goes out once
  EXPECT_EQ(peers[0].scores, 1);
  MovePainters(Cell(5, 5));
  Frame(3);
  ASSERT_TRUE(session->StepUntil([&] { return Guest().groundScore.yellowScore == 1; }, 30));
  EXPECT_EQ(peers[0].scores, 2);
  Frame(20);
  EXPECT_EQ(peers[0].scores, 2);
  EXPECT_EQ(peers[1].scores, 2);
}

TEST_P(GroundSession, EnergyFollowsItsPatternWhileTheStepsStayInTheGridAndOnlyOnTheHost) {
  const auto placed = [&](int peer, std::vector<engine::Vec2Int> pattern) {
    return session->Peer(peer).Do([&] {
      auto* setting = engine::DataAsset::Create<BonusObjectSetting>();
      setting->energySettings = {{std::move(pattern)}};
      GroundBlockController& g = *peers[static_cast<std::size_t>(peer)].ground;
      g.bonusObjectSetting = setting;
      return g.GenerateEnergy();
    });
  };
  EXPECT_EQ(placed(0, {{1, 0}}), 1);
  // Its second step leaves the grid (x + 40 >= X): two items.
  EXPECT_EQ(placed(0, {{0, 0}, {40, 0}, {0, 0}}), 2);
  EXPECT_EQ(placed(1, {{1, 0}}), 0);
  // Steps below 0 stop at the edge and go on.
  EXPECT_EQ(placed(0, {{-50, 0}, {0, -50}, {0, 0}}), 3);
  std::size_t food = 0;
  session->Peer(0).Do([&] {
    for (const auto& node : session->Host().Engine().ActiveScene()->Roots()) food += node->CompareTag("Food") ? 1 : 0;
  });
  EXPECT_EQ(food, 6u);
}

// The rate limit's clock, held still: other tests may have logged the same key within the last second.
double gStillClock = 0.0;

TEST_P(GroundSession, RealGroundCollidersPaintThroughTheirViewAndTheGroundColliderIsLoggedAtMostOnceASecond) {
  gStillClock += 100.0;
  engine::Log::SetClockSource([] { return gStillClock; });
  struct Restore {
    ~Restore() { engine::Log::SetClockSource(nullptr); }
  } restore;
  for (int i = 0; i < 2; ++i) {
    session->Peer(i).Do([&] {
      // A collider cell tagged "GroundBlock" with a view, as editor data may still hold.
      engine::Node* cell = engine::Node::Create("ColliderCell");
      cell->SetTag("GroundBlock");
      cell->SetLayer(content::ArenaLayers::kGroundBlock);
      cell->GetTransform().SetPosition({30.0f, 0.0f, 30.0f});
      cell->AddComponent<physics::BoxCollider>()->SetIsTrigger(true);
      cell->AddComponent<GroundBlockView>()->Init(6, 7);
      engine::Node* stage = engine::Node::Create("StageGroundCollider");
      stage->SetTag("GroundBlock");
      stage->SetLayer(content::ArenaLayers::kGroundBlock);
      stage->GetTransform().SetPosition({-30.0f, 0.0f, 30.0f});
      stage->AddComponent<physics::BoxCollider>()->SetIsTrigger(true);
    });
  }
  MovePainters({30.0f, 0.0f, 30.0f});
  Frame(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Guest().Grid().Color(6, 7), 0);
  EXPECT_EQ(peers[0].hits, 1);
  MovePainters({-30.0f, 0.0f, 30.0f});  // skipped by name
  Frame(3);
  EXPECT_EQ(peers[0].hits, 1);
  // The ground collider has no view: one line, however often it is entered.
  for (int k = 0; k < 5; ++k) {
    MovePainters({0.0f, 0.0f, 0.0f});
    Frame();
    MovePainters(Far());
    Frame();
  }
  EXPECT_EQ(session->CountLines("GroundCollider is not a ground but set to ground"), 1u);
  EXPECT_EQ(peers[0].hits, 1);
}

INSTANTIATE_TEST_SUITE_P(Transports, GroundSession,
                         ::testing::Values(NetTransportKind::Memory, NetTransportKind::MemoryLatency3),
                         [](const ::testing::TestParamInfo<NetTransportKind>& info) {
                           return std::string(testsupport::NetTransportKindName(info.param));
                         });

}  // namespace
}  // namespace gameplay

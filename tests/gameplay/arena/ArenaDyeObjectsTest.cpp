// The dye objects between a host and a guest: only a set-up host copy paints, the guests show what the
// host set up (shifted by the latency), and every object goes back to its pool on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/arena/SkillObjectSetup.h"
#include "gameplay/arena/dye/DyeHitPlayer.h"
#include "gameplay/arena/dye/DyeMoven.h"
#include "gameplay/arena/dye/DyeScale.h"
#include "gameplay/arena/dye/DyeShoot.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/scene/Transform.h"
#include "systems/player/PlayModeData.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "tests/gameplay/arena/ArenaFixture.h"

namespace {

using gameplay::DyeScale;
using systems::ColorType;
using testsupport::ArenaFixture;

class ArenaDyeObjects : public ArenaFixture {};

// The shift (in frames) that best lays the guest's series over the host's first `frames`, and the largest
// gap there.
std::pair<int, float> BestShift(const std::vector<float>& host, const std::vector<float>& guest, std::size_t frames) {
  std::pair<int, float> best{-1, 1e9f};
  for (int shift = 0; shift <= 10; ++shift) {
    float worst = 0.0f;
    for (std::size_t f = 0; f + static_cast<std::size_t>(shift) < guest.size() && f < frames; ++f) {
      worst = std::max(worst, std::fabs(guest[f + static_cast<std::size_t>(shift)] - host[f]));
    }
    if (worst < best.second) best = {shift, worst};
  }
  return best;
}

TEST_F(ArenaDyeObjects, ABlobThatIsNotSetUpPaintsNothing) {
  utility::PoolableObject* blob = Spawn("skill/Bomb", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(blob, nullptr);
  Host().Do([&] { blob->GetTransform().SetLocalScale({6.0f, 6.0f, 6.0f}); });
  Frame(10);
  EXPECT_EQ(PaintedCells(Host()), 0);
  EXPECT_EQ(PaintedCells(Guest()), 0);
}

TEST_F(ArenaDyeObjects, ABombBlobPaintsTheOraclesCellsAndIsRecoveredEverywhere) {
  const engine::Vec3 at{0.3f, 1.5f, -0.2f};
  // Radius 0.5 grown 5 times.
  ASSERT_GT(SphereMargin(at, 2.5), 0.02) << "a cell lies too close to the blob's edge to be decided";
  utility::PoolableObject* blob = Spawn("skill/Bomb", at);
  ASSERT_NE(blob, nullptr);
  Host().Do([&] {
    auto* scale = blob->GetComponent<DyeScale>();
    scale->SetTargetSize({5.0f, 5.0f, 5.0f}, 1.0f, tween::Ease::OutQuint);
    scale->Setup(2, ColorType::Pink);
  });
  engine::Node* copy = nullptr;
  std::vector<float> hostScale, guestScale;
  for (int f = 0; f < 70; ++f) {
    Frame();
    if (copy == nullptr) copy = GuestNode(*blob);
    hostScale.push_back(Out(&blob->GetNode()) ? blob->GetTransform().LocalScale().x : 0.0f);
    guestScale.push_back(Out(copy) ? copy->GetTransform().LocalScale().x : 0.0f);
  }
  EXPECT_EQ(CellsOf(Host(), ColorType::Pink), SphereCells(at, 2.5));
  EXPECT_EQ(PaintedCells(Host()), static_cast<int>(SphereCells(at, 2.5).size()));
  EXPECT_FALSE(Out(&blob->GetNode()));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(Out(copy));
  EXPECT_NEAR(*std::max_element(guestScale.begin(), guestScale.end()), 5.0f, 0.01f);
  // While the host's blob grows (it is back in its pool after 1 s).
  const auto [shift, gap] = BestShift(hostScale, guestScale, 45);
  EXPECT_GE(shift, 2);
  EXPECT_LE(shift, 8);
  EXPECT_LT(gap, 0.05f) << "shift " << shift;
}

TEST_F(ArenaDyeObjects, AShotFliesTenUnitsInOneSecondThenEnds) {
  const engine::Vec3 from{-6.0f, 1.5f, 0.0f};
  utility::PoolableObject* shot = Spawn("skill/Shoot", from);
  ASSERT_NE(shot, nullptr);
  Host().Do([&] {
    gameplay::SkillObjectSetup().SetupShot(shot->GetNode(), {1.0f, 0.0f, 0.0f}, 2.0f, 1.0f, 0, ColorType::Green);
  });
  float farthest = -100.0f;
  int frames = 0;
  while (Out(&shot->GetNode()) && frames < 100) {
    farthest = std::max(farthest, shot->GetTransform().Position().x);
    Frame();
    ++frames;
  }
  EXPECT_NEAR(farthest - from.x, 10.0f, 0.05f);
  EXPECT_NEAR(frames * kFrame, 1.0, 0.05);
  EXPECT_NEAR(shot->GetTransform().LocalScale().x, 2.0f, 0.01f);
  EXPECT_GT(CellsOf(Host(), ColorType::Green).size(), 10u);
  // The guest's copy flew too.
  EXPECT_GT(PaintedCells(Guest()), 10);
}

TEST_F(ArenaDyeObjects, AStraightBlobTravelsOneBeatThenGrowsTheNext) {
  Host().Do([&] { Host().App().GetAssetLifeCycle<systems::BackgroundMusicSystem>()->CurrentSecPerBeat = 0.5f; });
  const engine::Vec3 from{0.0f, 1.5f, -5.0f};
  utility::PoolableObject* blob = Spawn("dye/Straight", from);
  ASSERT_NE(blob, nullptr);
  Host().Do([&] {
    auto* moven = blob->GetComponent<gameplay::DyeMoven>();
    moven->SetDirectionAndSize({0.0f, 0.0f, 2.0f}, {3.0f, 3.0f, 3.0f});
    moven->Setup(1, ColorType::Blue);
  });
  Frame(25);  // 0.5 s
  EXPECT_NEAR(blob->GetTransform().Position().z - from.z, 10.0f, 0.01f);
  EXPECT_LT(blob->GetTransform().LocalScale().x, 1e-4f);
  EXPECT_EQ(PaintedCells(Host()), 0);
  Frame(13);
  EXPECT_GT(blob->GetTransform().LocalScale().x, 0.0f);
  EXPECT_LT(blob->GetTransform().LocalScale().x, 3.0f);
  Frame(12);  // 1 s
  EXPECT_NEAR(blob->GetTransform().LocalScale().x, 3.0f, 0.01f);
  EXPECT_EQ(CellsOf(Host(), ColorType::Blue).size(), static_cast<std::size_t>(PaintedCells(Host())));
  EXPECT_GT(PaintedCells(Host()), 0);
  // The guest used the host's beat.
  engine::Node* copy = GuestNode(*blob);
  ASSERT_NE(copy, nullptr);
  Frame(4);
  EXPECT_NEAR(copy->GetTransform().Position().z - from.z, 10.0f, 0.01f);
}

TEST_F(ArenaDyeObjects, GuestCopiesNeitherSendNorPaint) {
  utility::PoolableObject* blob = Spawn("skill/Bomb", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(blob, nullptr);
  Frame(5);
  engine::Node* copy = GuestNode(*blob);
  ASSERT_NE(copy, nullptr);
  Guest().Do([&] {
    auto* scale = copy->GetComponent<DyeScale>();
    scale->SetTargetSize({6.0f, 6.0f, 6.0f}, 0.2f, tween::Ease::OutQuint);
    scale->Setup(1, ColorType::Blue);
  });
  Frame(30);
  EXPECT_EQ(PaintedCells(Guest()), 0);
  EXPECT_EQ(PaintedCells(Host()), 0);
  EXPECT_FALSE(blob->GetComponent<DyeScale>()->isInit);
  EXPECT_EQ(blob->GetTransform().LocalScale().x, DyeScale::kSpawnScale);
}

TEST_F(ArenaDyeObjects, HitComponentsKnockOutRivalsOnly) {
  struct Case {
    ColorType player;
    bool knockedOut;
  };
  for (const Case c : {Case{ColorType::Pink, true}, Case{ColorType::Blue, false}}) {
    SCOPED_TRACE(static_cast<int>(c.player));
    gameplay::PlayerController* player = Computer(c.player == ColorType::Pink ? 2 : 3, c.player);
    const engine::Vec3 at = player->GetTransform().Position();
    utility::PoolableObject* blob = Spawn("skill/Bomb", at);
    ASSERT_NE(blob, nullptr);
    Host().Do([&] { gameplay::SkillObjectSetup().SetupBomb(blob->GetNode(), 3.0f, 1, ColorType::Blue); });
    Frame(5);
    EXPECT_EQ(blob->GetComponent<gameplay::DyeHitPlayer>()->color, ColorType::Blue);
    EXPECT_EQ(player->flyRoutine.Running() || player->IsFlying, c.knockedOut);
    Frame(20);
  }
}

class ArenaDyeObjectsPlayerLayerOnly : public ArenaFixture {
 protected:
  void SetUp() override {
    Start([](testsupport::SessionPeerOptions& o) {
      o.editContent = [](testsupport::SystemsContent& c) {
        for (auto& mode : c.player.playMode) mode.dyeLayer = systems::DyeLayer::Player;
      };
    });
  }
};

TEST_F(ArenaDyeObjectsPlayerLayerOnly, NoDyeObjectPaints) {
  utility::PoolableObject* blob = Spawn("skill/Bomb", {0.0f, 1.5f, 0.0f});
  utility::PoolableObject* shot = Spawn("skill/Shoot", {0.0f, 1.5f, 3.0f});
  ASSERT_NE(blob, nullptr);
  ASSERT_NE(shot, nullptr);
  Host().Do([&] {
    gameplay::SkillObjectSetup setup;
    setup.SetupBomb(blob->GetNode(), 5.0f, 0, ColorType::Yellow);
    setup.SetupShot(shot->GetNode(), {1.0f, 0.0f, 0.0f}, 2.0f, 1.0f, 0, ColorType::Yellow);
  });
  Frame(60);
  EXPECT_EQ(PaintedCells(Host()), 0);
}

}  // namespace

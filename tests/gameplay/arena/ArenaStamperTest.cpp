// The stamper on a host's grid: which cells it locks and when, that locked cells take no paint, when
// it lifts and goes back to the pool, two stampers over one cell, and a reused stamper's triggers.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "content/arena/ArenaZoneTemplates.h"
#include "gameplay/arena/zones/Stamper.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundColorTexture.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/ui/animation/Animator.h"
#include "tests/support/PhysicsOracle.h"
#include "tests/support/SessionWorld.h"

namespace gameplay {
namespace {

using engine::Vec3;
using Cells = std::set<std::pair<int, int>>;

constexpr double kFrame = 0.02;
constexpr int kX = 12, kY = 10;

class ArenaStamper : public ::testing::Test {
 protected:
  ArenaStamper() {
    EXPECT_TRUE(world_.HostRoom());
    engine::EngineScope scope(world_.Host().Engine());
    content::DefineArenaZoneTemplates();
    Ground().GenerateOrReset({kX, kY});
  }

  template <class Fn>
  decltype(auto) Do(Fn&& fn) {
    return world_.Host().Do(std::forward<Fn>(fn));
  }
  GroundBlockController& Ground() { return world_.Host().Ground(); }
  // Steps until `seconds` of game time have passed since the fixture began.
  void RunTo(double seconds) {
    while (clock_ + kFrame * 0.5 < seconds) {
      world_.Host().Step(kFrame);
      clock_ += kFrame;
    }
  }

  // A spawned stamper that lifts `standSeconds` after it lands.
  Stamper* Spawn(Vec3 at, float standSeconds) {
    return Do([&] {
      auto* prototype = engine::Template::Find("stamper/Stamper")->Root().GetComponent<Stamper>();
      auto* stamper = static_cast<Stamper*>(world_.Host().Pool().GenerateItem(prototype, at, engine::Quat::Identity(), nullptr));
      EXPECT_TRUE(world_.Host().Server().Spawn(stamper->GetNode()));
      stamper->endTimeRange = {standSeconds, standSeconds};
      return stamper;
    });
  }

  Cells Locked() {
    Cells out;
    for (int x = 0; x < kX; ++x) {
      for (int y = 0; y < kY; ++y) {
        if (!Ground().CheckBlockAvailable(x, y)) out.insert({x, y});
      }
    }
    return out;
  }

  // The cells whose lattice boxes a stamper's box overlaps with positive depth.
  Cells Oracle(Vec3 at, Vec3 half) {
    Cells out;
    for (int x = 0; x < kX; ++x) {
      for (int y = 0; y < kY; ++y) {
        if (testsupport::PhysicsOracle::BoxOverlapsBox(at, half, engine::Quat::Identity(),
                                                        Ground().Lattice()->CellCenter(x, y), {0.5f, 0.5f, 0.5f})) {
          out.insert({x, y});
        }
      }
    }
    return out;
  }

  testsupport::SessionWorld world_{testsupport::SessionTransport::Memory, 1};
  double clock_ = 0.0;
};

TEST_F(ArenaStamper, LocksTheCellsUnderItsBoxUntilItLiftsThenGoesBackToThePool) {
  const Vec3 at{0.3f, 0.0f, -0.7f};
  Stamper* stamper = Spawn(at, 2.0f);
  Do([&] { stamper->Hit(); });
  RunTo(0.9);
  EXPECT_TRUE(Locked().empty());
  RunTo(1.05);
  // Its box is 3 x 4 x 3 at scale 1.
  const Cells expected = Oracle(at, {1.5f, 2.0f, 1.5f});
  ASSERT_EQ(expected.size(), 16u);
  EXPECT_EQ(Locked(), expected);
  // A locked cell takes no colour, but the hit still flashes it.
  const int cx = expected.begin()->first, cy = expected.begin()->second;
  Do([&] { Ground().DoHitGroundImpl(cx, cy, 1, systems::ColorType::Blue, systems::DyeLayer::Player); });
  EXPECT_EQ(Ground().Grid().Color(cx, cy), GroundGrid::kNoColor);
  GroundColorTexture& texture = Ground().Texture();
  if (texture.UsesCompute()) {
    EXPECT_EQ(Do([&] { return texture.ComputeState(cx, cy).y; }), 1.0f);
  } else {
    EXPECT_EQ(texture.Vertex(cx, cy), 1.0f);
    EXPECT_EQ(texture.Intensity(cx, cy), 1.0f);
  }
  // Hit at 1 s, 0.7 s to the thump, 2 s standing, 1.2 s rising: lifted at 4.9 s.
  RunTo(4.8);
  EXPECT_EQ(Locked(), expected);
  EXPECT_FALSE(stamper->IsIdleInPool());
  RunTo(5.0);
  EXPECT_TRUE(Locked().empty());
  EXPECT_TRUE(stamper->IsIdleInPool());
  EXPECT_TRUE(stamper->blocks.empty());
  EXPECT_FALSE(stamper->routine.Valid());
}

TEST_F(ArenaStamper, TheFirstToLiftUnlocksASharedCell) {
  Stamper* first = Spawn({0.5f, 0.0f, 0.5f}, 1.0f);
  Stamper* second = Spawn({2.5f, 0.0f, 0.5f}, 3.0f);
  Do([&] {
    first->Hit();
    second->Hit();
  });
  RunTo(1.05);
  const Cells shared = [&] {
    Cells a = Oracle({0.5f, 0.0f, 0.5f}, {1.5f, 2.0f, 1.5f}), both;
    for (const auto& c : Oracle({2.5f, 0.0f, 0.5f}, {1.5f, 2.0f, 1.5f})) {
      if (a.count(c)) both.insert(c);
    }
    return both;
  }();
  ASSERT_FALSE(shared.empty());
  // The first lifts at 3.9 s; the second still stands until 5.9 s.
  RunTo(4.0);
  const Cells locked = Locked();
  for (const auto& c : shared) EXPECT_FALSE(locked.count(c));
  EXPECT_FALSE(locked.empty());
  EXPECT_FALSE(second->IsIdleInPool());
}

TEST_F(ArenaStamper, AReusedStamperHasNoPendingTrigger) {
  Stamper* stamper = Spawn({0.5f, 0.0f, 0.5f}, 1.0f);
  RunTo(0.1);
  // An "End" left over from its last use: nothing in Idle takes it.
  Do([&] {
    stamper->End();
    world_.Host().Pool().Recovery(stamper);
  });
  ASSERT_TRUE(stamper->IsIdleInPool());
  RunTo(0.2);
  // The pool hands out its other copies first.
  Stamper* again = nullptr;
  for (int i = 0; i < 64 && again != stamper; ++i) again = Spawn({0.5f, 0.0f, 0.5f}, 1.0f);
  ASSERT_EQ(again, stamper);
  Do([&] { again->Hit(); });
  RunTo(1.2);
  ui::Animator* animator = again->animator.Get();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentState(), "Hit");
}

}  // namespace
}  // namespace gameplay

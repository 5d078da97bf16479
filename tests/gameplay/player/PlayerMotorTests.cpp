// The player's movement on the physics step, its reactions to contacts and triggers, and the computer
// players' steering, on a host whose match is running (scripted rules), over a floor, at fixed steps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "framework/ApplicationController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/ai/PlayerAISteering.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "systems/ai/PlayerAIModule.h"
#include "platform/physics/GridCell.h"
#include "tests/support/PhysicsEventRecorder.h"
#include "tests/support/PlayerArenaWorld.h"

namespace {

using gameplay::PlayerController;
using gameplay::PlayerMotor;
using systems::AIType;
using systems::ColorType;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

constexpr double kStep = 0.02;

// One host in a running match, with a floor and the players' layers: capsules (9) never meet each other
// or the contact spheres (14), which meet only each other.
class PlayerArena : public ::testing::Test {
 protected:
  PlayerArena() : arena_({.walls = false}), world_(arena_.World()) {}

  testsupport::SessionPeer& Host() { return world_.Host(); }
  template <class Fn>
  decltype(auto) Do(Fn&& fn) {
    return Host().Do(std::forward<Fn>(fn));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Host().Step(kStep);
  }

  // A computer player of `colour` released at `at`, its steering left as the test sets it.
  PlayerController* Computer(int seat, engine::Vec3 at, ColorType colour = ColorType::Blue) {
    PlayerController* p = arena_.CreateComputer(seat);
    EXPECT_NE(p, nullptr);
    Do([&] { p->skin_color = colour; });
    arena_.Release(*p, at);
    Steps(1);
    Place(*p, at);
    Steps(1);
    Place(*p, at);
    p->changeDirection = false;
    p->changeDirectionTimer = 1e9f;
    p->lastAIDircetion = {};
    return p;
  }
  void Place(PlayerController& p, engine::Vec3 at) {
    Do([&] {
      p.Body()->SetPosition(at);
      p.Body()->SetVelocity({});
    });
  }

  testsupport::PlayerArenaWorld arena_;
  SessionWorld& world_;
};

TEST(PlayerHeading, YawAndFrameFactors) {
  struct Row {
    engine::Vec2 direction;
    float yaw;
  };
  for (const Row& row : {Row{{0, 1}, 0}, Row{{1, 0}, 90}, Row{{0, -1}, 180}, Row{{-1, 0}, 270}, Row{{0, 0}, 0},
                         Row{{1e-6f, 0}, 0}, Row{{1, 1}, 45}}) {
    EXPECT_NEAR(PlayerMotor::HeadingYaw(row.direction), row.yaw, 1e-3f) << row.direction.x << "," << row.direction.y;
  }
  // The follow moves half of the way per frame at 1/60 and a quarter at 1/30.
  EXPECT_NEAR(PlayerMotor::FrameFactor(0.5f, 1.0f / 60.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(PlayerMotor::FrameFactor(0.5f, 1.0f / 30.0f), 0.25f, 1e-6f);
  EXPECT_EQ(PlayerMotor::FrameFactor(-0.5f, 0.5f / 60.0f), 1.0f);
}

TEST_F(PlayerArena, DampingPerStepKeepsTheVerticalSpeed) {
  struct Row {
    double step;
    float factor;
  };
  PlayerController* p = Computer(1, {0, 20, 0});
  p->moveSpeed = 0.0f;
  for (const Row& row : {Row{1.0 / 60.0, 0.9f}, Row{1.0 / 30.0, 0.81f}, Row{0.02, 0.8812f}}) {
    Do([&] {
      Host().Engine().fixedDeltaTime = row.step;
      p->Body()->SetGravityEnabled(false);
      p->Body()->SetPosition({0, 20, 0});
      p->Body()->SetVelocity({10, 5, -10});
    });
    Host().Step(row.step);
    const engine::Vec3 v = p->Body()->Velocity();
    EXPECT_NEAR(v.x, 10.0f * row.factor, 2e-3f) << row.step;
    EXPECT_NEAR(v.z, -10.0f * row.factor, 2e-3f) << row.step;
    EXPECT_NEAR(v.y, 5.0f, 1e-4f) << row.step;
  }
}

TEST_F(PlayerArena, CruisesAtTheTunedSpeedAndAGiantOneAndAHalfTimesFaster) {
  PlayerController* p = Computer(1, {0, 0.05f, 0});
  PlayerController* giant = Computer(2, {30, 0.05f, 0});
  giant->speedRatio = 1.5f;
  Steps(150);
  const auto horizontal = [](PlayerController* q) {
    const engine::Vec3 v = q->Body()->Velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
  };
  EXPECT_NEAR(horizontal(p), 8.08f, 8.08f * 0.02f);
  EXPECT_NEAR(horizontal(giant), 1.5f * 8.08f, 1.5f * 8.08f * 0.02f);
  // No input yet: along world +z, facing yaw 0.
  EXPECT_GT(p->Body()->Velocity().z, 8.0f);
  EXPECT_NEAR(p->Body()->Velocity().x, 0.0f, 1e-3f);
}

TEST_F(PlayerArena, TurnsToTheSteeringAndKeepsTheLastStickDirection) {
  PlayerController* p = Computer(1, {0, 0.05f, 0});
  p->lastAIDircetion = {1, 0};
  Steps(100);
  EXPECT_GT(p->Body()->Velocity().x, 8.0f);
  EXPECT_NEAR(p->GetTransform().Rotation().EulerAngles().y, 90.0f, 0.1f);
  // A human keeps its last non-zero direction when the stick is let go.
  p->isAI = false;
  p->perferDirection = {0, -1};
  EXPECT_EQ(p->GetInputDirection(), engine::Vec2(0, -1));
  // Floating points home.
  p->initPosition = {0, 50, 0};
  Do([&] { p->IsFloating = true; });
  const engine::Vec3 at = p->GetTransform().Position();
  EXPECT_EQ(p->GetInputDirection(), engine::Vec2(-at.x, -at.z));
}

TEST_F(PlayerArena, TwoNormalPlayersArePushedApartTwiceEach) {
  PlayerController* a = Computer(1, {0, 10, 0}, ColorType::Blue);
  PlayerController* b = Computer(2, {0, 10, 50}, ColorType::Green);
  for (PlayerController* q : {a, b}) {
    q->moveSpeed = 0.0f;
    Do([&] { q->Body()->SetGravityEnabled(false); });
  }
  Steps(2);
  Place(*a, {0, 10, 0});
  Place(*b, {1, 10, 0});
  // The first step with a push shows both pairs, undamped.
  for (int i = 0; i < 5 && std::fabs(a->Body()->Velocity().x) < 1.0f; ++i) Steps(1);
  EXPECT_NEAR(a->Body()->Velocity().x, -2.0f * 150.0f * 0.02f, 1e-3f);
  EXPECT_NEAR(b->Body()->Velocity().x, 2.0f * 150.0f * 0.02f, 1e-3f);
}

TEST_F(PlayerArena, GiantsAndSpedUpPlayersKnockOutRivalsOnlyAndNeverBounce) {
  struct Row {
    std::string name;
    ColorType other;
    bool giant;
    bool knocked;
  };
  const std::vector<Row> rows = {{"giant and team mate", ColorType::Blue, true, false},
                                 {"giant and rival", ColorType::Pink, true, true},
                                 {"sped up and rival", ColorType::Pink, false, true},
                                 {"sped up and team mate", ColorType::Blue, false, false}};
  PlayerController* a = Computer(1, {0, 10, 0}, ColorType::Blue);
  PlayerController* b = Computer(2, {0, 10, 50}, ColorType::Blue);
  for (PlayerController* q : {a, b}) {
    q->moveSpeed = 0.0f;
    Do([&] { q->Body()->SetGravityEnabled(false); });
  }
  for (const Row& row : rows) {
    Do([&] {
      b->skin_color = row.other;
      a->giantRoutine.Stop();
      b->flyRoutine.Stop();
      b->IsFlying = false;
      a->skillSpeed = 1.0f;
      if (row.giant) {
        a->RpcGiant();
      } else {
        a->skillSpeed = 2.0f;
      }
    });
    Place(*a, {0, 10, 0});
    Place(*b, {0, 10, 50});
    Steps(1);
    Place(*b, {1, 10, 0});
    Steps(3);
    EXPECT_EQ(b->flyRoutine.Running(), row.knocked) << row.name;
  }
}

TEST_F(PlayerArena, AWallTurnsAComputerPlayerAway) {
  Do([&] {
    engine::Node* wall = engine::Node::Create("Wall");
    wall->GetTransform().SetPosition({0, 1, 6});
    wall->AddComponent<physics::BoxCollider>()->SetSize({10, 2, 1});
  });
  PlayerController* p = Computer(1, {0, 0.05f, 0});
  p->lastAIDircetion = {0, 1};
  const bool turned = world_.StepUntil([&] { return p->changeDirection; }, 200);
  EXPECT_TRUE(turned);
  EXPECT_LT(p->GetTransform().Position().z, 6.0f);
}

TEST_F(PlayerArena, ARevertZoneReturnsThePlayerAndReleasesIt) {
  PlayerController* p = Computer(1, {0, 0.05f, 0});
  p->initPosition = {4, 50, 4};
  Do([&] {
    engine::Node* zone = engine::Node::Create("Zone");
    zone->SetTag("RevertZone");
    zone->SetLayer(12);
    zone->GetTransform().SetPosition({0, 0, 3});
    auto* box = zone->AddComponent<physics::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({10, 4, 1});
  });
  ASSERT_TRUE(world_.StepUntil([&] { return p->IsReverting; }, 100));
  EXPECT_EQ(p->GetTransform().Position(), engine::Vec3(4, 70, 4));
  Steps(2);
  EXPECT_TRUE(p->isKinematic.Get());
  // A computer player's copy on the host waits 2 - 0.5 s.
  Steps(76);
  EXPECT_FALSE(p->IsReverting);
  EXPECT_FALSE(p->isKinematic.Get());
}

TEST_F(PlayerArena, ARunAcrossTheGroundPaintsEveryCellItEntersOnce) {
  PlayerController* p = Computer(1, {-12, 0.05f, 0.5f}, ColorType::Green);
  p->lastAIDircetion = {1, 0};
  // The grid comes after the placement, whose steps steer at random.
  gameplay::GroundBlockController* ground = Do([&] { return &Host().Ground(); });
  Do([&] { ground->GenerateOrReset({30, 20}); });
  const float start = p->GetTransform().Position().x;
  Steps(125);
  const float end = p->GetTransform().Position().x;
  ASSERT_GT(end - start, 15.0f);
  Steps(2);
  // Cell (i, j) spans x in [i - 15, i - 14] and z in [j - 10, j - 9]; the capsule reaches 0.5 around
  // its axis, which stays near z 0.5 (row 10, touching row 9 or 11 as it settles).
  const int first = static_cast<int>(std::floor(start - 0.5f + 15.0f));
  const int last = static_cast<int>(std::ceil(end + 0.5f + 15.0f)) - 1;
  const int green = static_cast<int>(ColorType::Green);
  for (int x = 0; x < 30; ++x) {
    for (int y = 0; y < 20; ++y) {
      const bool painted = ground->Grid().Color(x, y) == green;
      if (y == 10) {
        EXPECT_EQ(painted, x >= first && x <= last) << x;
      } else if (painted) {
        EXPECT_TRUE(y == 9 || y == 11) << x << "," << y;
        EXPECT_TRUE(x >= first && x <= last) << x << "," << y;
      }
    }
  }
}

TEST_F(PlayerArena, EachCellEnteredIsPaintedOnTheHostAFrameLater) {
  PlayerController* p = Computer(1, {-12, 0.05f, 0.5f}, ColorType::Pink);
  p->lastAIDircetion = {1, 0};
  gameplay::GroundBlockController* ground = Do([&] { return &Host().Ground(); });
  Do([&] { ground->GenerateOrReset({30, 20}); });
  // Every cell entry of the player is one paint call; the capsule's edge runs along a row boundary, so
  // a cell of the next row may be entered again.
  std::set<std::pair<int, int>> entered;
  Do([&] {
    auto* recorder = p->GetNode().AddComponent<testsupport::PhysicsEventRecorder>();
    recorder->onCell = [&](const testsupport::PhysicsEvent&, const physics::GridCell& cell) {
      if (cell.grid == ground->Lattice()) entered.insert({cell.i, cell.j});
    };
  });
  const auto painted = [&](int row) {
    int n = 0;
    for (int x = 0; x < 30; ++x) {
      for (int y = 0; y < 20; ++y) {
        if (row >= 0 && y != row) continue;
        n += ground->Grid().Color(x, y) == static_cast<int>(ColorType::Pink) ? 1 : 0;
      }
    }
    return n;
  };
  std::size_t before = 0;
  for (int step = 0; step < 400 && painted(10) < 20; ++step) {
    Steps(1);
    EXPECT_EQ(static_cast<std::size_t>(painted(-1)), before) << "step " << step << ": the cells entered up to the last frame";
    before = entered.size();
  }
  EXPECT_EQ(painted(10), 20) << "twenty cells crossed along the row";
  Steps(1);
  EXPECT_EQ(static_cast<std::size_t>(painted(-1)), before);
}

TEST_F(PlayerArena, AColourlessPlayerPaintsNothing) {
  gameplay::GroundBlockController* ground = Do([&] { return &Host().Ground(); });
  Do([&] { ground->GenerateOrReset({30, 20}); });
  Steps(1);
  PlayerController* p = Computer(1, {-12, 0.05f, 0.5f}, ColorType::NoColor);
  Do([&] { p->RefreshSkin(); });
  p->lastAIDircetion = {1, 0};
  Steps(60);
  int painted = 0;
  for (int x = 0; x < 30; ++x) {
    for (int y = 0; y < 20; ++y) painted += ground->Grid().Color(x, y) >= 0 ? 1 : 0;
  }
  EXPECT_EQ(painted, 0);
}

TEST_F(PlayerArena, JumpRisesThenClearsOnLanding) {
  PlayerController* p = Computer(1, {0, 0.05f, 0});
  Do([&] { p->Jump(); });
  Steps(1);
  EXPECT_TRUE(p->IsJumpping);
  EXPECT_GT(p->Body()->Velocity().y, 40.0f);
  Do([&] { p->Jump(); });
  EXPECT_TRUE(world_.StepUntil([&] { return !p->IsJumpping; }, 400));
  EXPECT_FALSE(p->jumpRoutine.Running());
}

TEST_F(PlayerArena, SteeringFallsBackToARandomUnitDirection) {
  PlayerController* p = Computer(1, {0, 0.05f, 0});
  auto* module = Do([] { return engine::DataAsset::Create<systems::PlayerAIModule>(); });
  gameplay::PlayerAISteering steering;
  steering.runtimePlayerSystem = &Host().Registry();
  for (AIType only : {AIType::TraceBall, AIType::RandomBlock, AIType::Random}) {
    module->aiWeight = {only};
    const engine::Vec2 r = Do([&] { return steering.GetAIResult(module, *p); });
    EXPECT_NEAR(r.Magnitude(), 1.0f, 1e-4f) << static_cast<int>(only);
  }
  // KillPlayer heads for the nearest other player, the earlier one of a tie.
  PlayerController* near = Computer(2, {3, 0.05f, 4});
  PlayerController* far = Computer(3, {-3, 0.05f, 4});
  Place(*p, {0, 0.05f, 0});
  Place(*near, {3, 0.05f, 4});
  Place(*far, {-3, 0.05f, 4});
  module->aiWeight = {AIType::KillPlayer};
  const engine::Vec2 at = Do([&] { return steering.GetAIResult(module, *p); });
  const engine::Vec3 self = p->GetTransform().Position();
  const engine::Vec3 there = near->GetTransform().Position();
  EXPECT_NEAR(at.x, there.x - self.x, 1e-4f);
  EXPECT_NEAR(at.y, there.z - self.z, 1e-4f);
  // Two entries in three pick the random direction.
  steering.randomBlock = [] { return std::optional<engine::Vec3>(engine::Vec3(100, 0, 0)); };
  module->aiWeight = {AIType::Random, AIType::Random, AIType::RandomBlock};
  int random = 0;
  Do([&] {
    for (int i = 0; i < 3000; ++i) random += steering.GetAIResult(module, *p).Magnitude() < 2.0f ? 1 : 0;
  });
  EXPECT_NEAR(random / 3000.0, 2.0 / 3.0, 0.03);
}

TEST(PlayerSteering, OutsideAMatchTheResultIsZero) {
  SessionWorld world(SessionTransport::Memory, 1);
  ASSERT_TRUE(world.HostRoom());
  PlayerController* p = world.Host().Registry().GetPlayer(0);
  auto* module = world.Host().Do([] { return engine::DataAsset::Create<systems::PlayerAIModule>(); });
  module->aiWeight = {AIType::Random};
  gameplay::PlayerAISteering steering;
  EXPECT_EQ(world.Host().Do([&] { return steering.GetAIResult(module, *p); }), engine::Vec2());
}

}  // namespace

// Two worlds built the same way in one process give the same events and the same poses.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsSceneBuilder.h"
#include "tests/support/PhysicsStepHook.h"

namespace physics {
namespace {

using engine::Node;
using engine::Vec3;
using testsupport::PhysicsEvent;
using testsupport::PhysicsEventKind;
using testsupport::PhysicsSceneBuilder;

// Builds one arena in each of two engines, steps the engines in turn and demands equal event logs
// and exactly equal poses. BuildArena leaves two callbacks on the players: the step hook drives a
// player, the event callback pushes rivals apart. Both run while the engines step, so after the
// build the test only advances time. The callbacks capture bodies and counters of their own arena,
// so the two worlds share no state through them.
struct Arena {
  std::vector<Node*> players;
};

// Six players in walls over a 20 x 30 grid, each driven along a heading that turns with the step count,
// pushing rivals apart when their triggers meet.
Arena BuildArena(testsupport::PhysicsEventLog& log) {
  // Ground, cells and walls come from a builder without a log; the players come from the one that
  // was given the log.
  PhysicsSceneBuilder quiet;
  quiet.Ground();
  quiet.Cells(20, 30);
  // The wall is 1 thick, so its inner face lies at 10.5 - 0.5 = 10, the edge of the 20 wide grid.
  quiet.Box("Wall", {10.5f, 2, 0}, {1, 6, 30});
  quiet.Box("Wall", {-10.5f, 2, 0}, {1, 6, 30});
  quiet.Box("Wall", {0, 2, 15.5f}, {20, 6, 1});
  quiet.Box("Wall", {0, 2, -15.5f}, {20, 6, 1});
  Arena arena;
  PhysicsSceneBuilder builder(&log);
  for (int k = 0; k < 6; ++k) {
    const float angle = static_cast<float>(k) * 1.047f;
    const Vec3 start{6 * std::cos(angle), 0.3f, 9 * std::sin(angle)};
    Node* player = builder.Capsule("Player" + std::to_string(k), start, 0.5f, 2.0f);
    // The angle is measured from +z towards +x, to match the (sin, cos) direction the step hook
    // pushes along.
    const float towardsCentre = std::atan2(-start.x, -start.z);
    player->GetComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    player->SetLayer(9);
    Node* trigger = Node::Create("Trigger" + std::to_string(k), &player->GetTransform());
    trigger->GetTransform().SetLocalPosition({0, 1, 0});
    trigger->AddComponent<SphereCollider>()->SetRadius(0.9f);
    trigger->GetComponent<SphereCollider>()->SetIsTrigger(true);
    RigidBody* body = PhysicsSceneBuilder::MakeDynamic(player);
    body->SetLockRotation({true, true, true});

    auto* hook = player->AddComponent<testsupport::PhysicsStepHook>();
    long long steps = 0;
    // The counter is captured by value in a mutable lambda, so a player's steps are counted inside
    // its own hook.
    hook->onStep = [body, k, towardsCentre, steps]() mutable {
      ++steps;
      // Integer division holds the heading for 150 steps and then jumps. Player 2 turns by 2.3
      // radians at step 150 and stands at 4.6 from step 300.
      const float heading = towardsCentre + static_cast<float>(steps / 150) * (2.1f + 0.1f * static_cast<float>(k));
      body->AddForce(Vec3(std::sin(heading), 0, std::cos(heading)) * 0.3f, ForceMode::VelocityChange);
      // The velocity read here leaves out the push just queued, so only the old speed is damped: v
      // becomes 0.881 v + 0.3, which levels off near 2.52 when nothing is in the way.
      Vec3 v = body->Velocity();
      v.x *= 0.881f;
      v.z *= 0.881f;
      body->SetVelocity(v);
    };
    PhysicsSceneBuilder::RecorderOf(player).onEvent = [player, body](const PhysicsEvent& e,
                                                                                       Collider& other) {
      RigidBody* rival = other.AttachedBody();
      // Colliders without a body, such as the walls, and the player's own body are skipped.
      if (e.kind != PhysicsEventKind::Begin || rival == nullptr || rival == body) return;
      Vec3 f = rival->Position() - player->GetTransform().Position();
      f.y = 0;
      f = f.Normalized() * 150.0f;
      rival->AddForce(f);
      body->AddForce(-f);
    };
    arena.players.push_back(player);
  }
  return arena;
}

TEST(PhysicsDeterminism, TwoWorldsBuiltAlikeRunAlike) {
  testsupport::HeadlessEngine first("first");
  testsupport::HeadlessEngine second("second");
  testsupport::PhysicsEventLog firstLog;
  testsupport::PhysicsEventLog secondLog;
  Arena a;
  Arena b;
  {
    engine::EngineScope scope(first.Engine());
    a = BuildArena(firstLog);
  }
  {
    engine::EngineScope scope(second.Engine());
    b = BuildArena(secondLog);
  }
  // The worlds advance alternately, so anything the two engines shared would have a chance to
  // disturb the result.
  for (int frame = 0; frame < 1500; ++frame) {
    first.Step(0.02);
    second.Step(0.02);


  }
  // Two empty logs would also be equal; this and the bump count prove that enough happened to
  // compare.
  ASSERT_GT(firstLog.All().size(), 1000u);
  std::size_t bumps = 0;
  for (const PhysicsEvent& e : firstLog.All()) {
    bumps += e.kind == PhysicsEventKind::Begin && e.other.rfind("Trigger", 0) == 0 ? 1 : 0;
  }
  EXPECT_GT(bumps, 10u);
  EXPECT_EQ(firstLog.All(), secondLog.All());
  for (std::size_t k = 0; k < a.players.size(); ++k) {
    const engine::Transform& ta = a.players[k]->GetTransform();
    const engine::Transform& tb = b.players[k]->GetTransform();
    // EXPECT_EQ on floats allows no tolerance: a difference in the last bit fails.
    EXPECT_EQ(ta.Position().x, tb.Position().x);
    EXPECT_EQ(ta.Position().y, tb.Position().y);
    EXPECT_EQ(ta.Position().z, tb.Position().z);
    EXPECT_EQ(ta.Rotation().w, tb.Rotation().w);
    EXPECT_EQ(ta.Rotation().y, tb.Rotation().y);
  }
}

}  // namespace
}  // namespace physics

// Rigid bodies: teleports, rotation locks, continuous collision and the averaged materials of a pair.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsSceneBuilder.h"

namespace physics {
namespace {

using engine::Node;
using engine::Vec3;
using testsupport::PhysicsEventKind;
using testsupport::PhysicsSceneBuilder;

// Fifty steps make one second of simulated time, so the 150 steps used below are three seconds.
constexpr double kStep = 0.02;

class Bodies : public testsupport::HeadlessEngineTest {
 protected:
  PhysicsWorld& World() { return *PhysicsWorld::Of(E()); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step(kStep);
  }

  testsupport::PhysicsEventLog log;
  PhysicsSceneBuilder builder{&log};
};

TEST_F(Bodies, ATeleportKeepsTheVelocityAndSweepsNothing) {
  World().SetGravity(Vec3::Zero());
  // The wall spans x from 4.5 to 5.5, right across the straight line from the ball's start to its
  // new place. A swept move would record a contact.
  builder.Box("Wall", {5, 0, 0}, {1, 10, 10});
  Node* ball = builder.Sphere("Ball", {0, 0, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(ball);
  body->SetVelocity({2, 0, 0});
  Step(kStep);
  // Across the wall in one write, and turned as the players' heading writes do.
  ball->GetTransform().SetPosition({10, 0, 0});
  body->SetRotation(engine::Quat::Euler(0, 90, 0));
  Step(kStep);
  // The write replaces the position reached by the first step, and the second step adds one step
  // of motion: 10 + 2 * 0.02 = 10.04.
  EXPECT_NEAR(ball->GetTransform().Position().x, 10.04f, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-5f);
  EXPECT_EQ(log.Count(PhysicsEventKind::Contact), 0u);
}

TEST_F(Bodies, ALockedRotationStaysWhenAFallingBoxLandsOnItsEdge) {
  builder.Ground();
  const engine::Quat tilted = engine::Quat::Euler(0, 0, 30);
  // The free box is the control. It has to turn by more than 10 degrees on landing, which shows
  // that the same fall would have turned the locked one.
  Node* free = builder.Box("Free", {-3, 2, 0});
  free->GetTransform().SetRotation(tilted);
  PhysicsSceneBuilder::MakeDynamic(free);
  Node* locked = builder.Box("Locked", {3, 2, 0});
  locked->GetTransform().SetRotation(tilted);
  PhysicsSceneBuilder::MakeDynamic(locked)->SetLockRotation({true, true, true});
  Steps(150);
  EXPECT_GT(engine::Quat::Angle(free->GetTransform().Rotation(), tilted), 10.0f);
  EXPECT_LT(engine::Quat::Angle(locked->GetTransform().Rotation(), tilted), 1e-3f);
}

TEST_F(Bodies, WithoutContinuousCollisionAFastBallGoesThroughTheGround) {
  builder.Ground();
  Node* ball = builder.Sphere("Ball", {0, 20, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(ball);
  body->SetContinuousCollision(false);
  // At this speed the ball moves 2 units per step, so it can be above the ground in one step and
  // past it in the next. Thirty steps cover more than 60 units, well beyond the 20 it starts from.
  body->SetVelocity({0, -100, 0});
  float lowest = 100.0f;
  for (int i = 0; i < 30; ++i) {
    Step(kStep);
    lowest = std::min(lowest, ball->GetTransform().Position().y);
  }
  // Continuous collision is what keeps such a ball above 0.65 (see the contact tests).
  EXPECT_LT(lowest, 0.2f);
}

TEST_F(Bodies, APairSlidesWithTheAverageOfItsFrictions) {
  Node* ground = builder.Ground({200, 1, 30});
  // The material is given as friction, then bounce. The ground has friction 0 and the box 1, which
  // average to 0.5.
  ground->GetComponent<Collider>()->SetMaterial({0.0f, 0.0f});
  Node* box = builder.Box("Box", {-50, 0.7f, 0});
  box->GetComponent<Collider>()->SetMaterial({1.0f, 0.0f});
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(box);
  // Without the lock, friction at the base could tip the box, and its speed would no longer depend
  // on friction alone.
  body->SetLockRotation({true, true, true});
  Steps(10);  // settle
  body->SetVelocity({10, 0, 0});
  // Fifty steps are one second, so the expected speed is 10 - 4.905 = 5.095.
  Steps(50);
  // Friction 0.5 slows it by 0.5 * 9.81 per second; a product of the two would be 0 and not slow it.
  EXPECT_NEAR(body->Velocity().x, 10.0f - 0.5f * 9.81f, 0.3f);
}

TEST_F(Bodies, APairBouncesWithTheAverageOfItsBounces) {
  builder.Ground();
  Node* ball = builder.Sphere("Ball", {0, 8.7f, 0}, 0.5f);
  // Bounce 1 against the ground's 0 averages to 0.5. Height goes with the square of speed, so the
  // rebound is 0.25 * 8 = 2 units, and the bounds below accept 1.4 to 2.6.
  ball->GetComponent<Collider>()->SetMaterial({0.0f, 1.0f});
  PhysicsSceneBuilder::MakeDynamic(ball);
  // Dropped 8 units onto ground of bounce 0: at half the impact speed it rises about a quarter as high.
  float highestAfter = 0.0f;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    Step(kStep);
    const float y = ball->GetTransform().Position().y;
    // Heights count only from the first contact on. Otherwise the drop itself, 8 units above rest,
    // would be taken as the highest point.
    if (log.Count(PhysicsEventKind::Contact, "Ball") > 0) landed = true;
    if (landed) highestAfter = std::max(highestAfter, y - 0.7f);
  }
  EXPECT_GT(highestAfter, 0.25f * 8.0f * 0.7f);
  EXPECT_LT(highestAfter, 0.25f * 8.0f * 1.3f);
}

TEST_F(Bodies, TheMassAndScaleOfAGiantApplyFromTheNextStep) {
  World().SetGravity(Vec3::Zero());
  Node* player = builder.Sphere("Player", {0, 0, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(player);
  // The centres are 1.3 apart and the radii add up to 1.0, so nothing overlaps at first. Doubling
  // the player's scale makes the sum 1.5, which reaches the item without the player having to move
  // there.
  Node* item = builder.Sphere("Item", {1.3f, 0, 0}, 0.5f, true);
  (void)item;
  Step(kStep);
  EXPECT_EQ(log.Count(PhysicsEventKind::Begin, "Player"), 0u);
  body->SetMass(3.0f);
  player->GetTransform().SetLocalScale({2, 2, 2});
  body->AddForce({3, 0, 0}, ForceMode::Impulse);
  Step(kStep);
  // An impulse of 3 on a mass of 3 gives a speed of 1. A mass change that came a step late would
  // show up here as a different speed.
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
  EXPECT_EQ(log.Count(PhysicsEventKind::Begin, "Player"), 1u);
}

}  // namespace
}  // namespace physics

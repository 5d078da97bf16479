// Contacts between solid colliders: one begin per touch, kept while resting or sliding, none for a
// kinematic body on static ground, and no tunnelling through the ground at high speed.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/scene/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsSceneBuilder.h"

namespace physics {
namespace {

using engine::Node;
using engine::Vec3;
using testsupport::PhysicsEventKind;
using testsupport::PhysicsSceneBuilder;

constexpr double kStep = 0.02;
// 250 steps of 0.02 seconds.
constexpr int kFiveSeconds = 250;
// Height of the ground's upper face: a slab 1 thick centred at -0.3 ends at 0.2. A sphere of
// radius 0.5 therefore rests with its centre at 0.7.
constexpr float kTopFace = 0.2f;

class Contacts : public testsupport::HeadlessEngineTest {
 protected:
  // Runs `steps` physics steps, one per frame, and returns the lowest height the node reached.
  float Run(Node* node, int steps) {
    // Starts from the current height, so the result is never above where the node began. Heights
    // are sampled after each step, and a dip within a step is not seen.
    float lowest = node->GetTransform().Position().y;
    for (int i = 0; i < steps; ++i) {
      Step(kStep);
      lowest = std::min(lowest, node->GetTransform().Position().y);
    }
    return lowest;
  }
  // Both sides of a touch log their own event, so a single touch counts once under each collider's
  // name.
  std::size_t ContactsOf(const char* name) const { return log.Count(PhysicsEventKind::Contact, name); }

  testsupport::PhysicsEventLog log;
  PhysicsSceneBuilder builder{&log};
};

TEST_F(Contacts, ADroppedSphereTouchesOnceAndComesToRest) {
  builder.Ground();
  Node* ball = builder.Sphere("Ball", {0, 3, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(ball);
  Run(ball, kFiveSeconds);
  EXPECT_EQ(ContactsOf("Ball"), 1u);
  EXPECT_EQ(ContactsOf("GroundCollider"), 1u);
  EXPECT_NEAR(ball->GetTransform().Position().y, kTopFace + 0.5f, 0.01f);
  EXPECT_LT(body->Velocity().Magnitude(), 1e-3f);
  const Contact& contact = PhysicsSceneBuilder::RecorderOf(ball).LastContact();
  // The ground has no rigid body, so the contact names none. The normal points from the ground up
  // towards the ball that recorded it.
  EXPECT_EQ(contact.otherBody, nullptr);
  EXPECT_NEAR(contact.normal.y, 1.0f, 1e-4f);
  // Falling from 3 to 0.7 gives about sqrt(2 * 9.81 * 2.3) = 6.7 units per second. The contact
  // must carry this speed from before the impact, not the one left after it.
  EXPECT_LT(contact.relativeVelocity.y, -5.0f);  // falling onto the ground
}

TEST_F(Contacts, SlidingWithoutFrictionStaysOneContact) {
  builder.Ground({120, 1, 30});
  Node* ball = builder.Sphere("Ball", {-55, kTopFace + 0.5f, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(ball);
  body->SetVelocity({10, 0, 0});
  Run(ball, kFiveSeconds);
  EXPECT_EQ(ContactsOf("Ball"), 1u);
  EXPECT_NEAR(body->Velocity().x, 10.0f, 1e-3f);  // friction 0 on both sides
  // Five seconds at 10 units per second lead from -55 to -5. A snag on the way would show as a
  // shorter distance or a second contact.
  EXPECT_NEAR(ball->GetTransform().Position().x, -5.0f, 0.05f);
}

TEST_F(Contacts, AJumpLandsWithASecondContact) {
  builder.Ground();
  Node* ball = builder.Sphere("Ball", {0, kTopFace + 0.5f, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(ball);
  // One second to settle, so that the first contact is already counted before the jump.
  Run(ball, 50);
  EXPECT_EQ(ContactsOf("Ball"), 1u);
  body->SetVelocity({0, 50, 0});
  // Up about 127 units and back: just over ten seconds of flight under the default gravity.
  const float lowest = Run(ball, 600);
  EXPECT_EQ(ContactsOf("Ball"), 2u);
  EXPECT_GE(lowest, kTopFace + 0.5f - 0.05f);
  EXPECT_LT(body->Velocity().Magnitude(), 1e-3f);
}

TEST_F(Contacts, AKinematicBoxOnTheGroundGivesNone) {
  builder.Ground();
  Node* box = builder.Box("Box", {0, 0.6f, 0});
  PhysicsSceneBuilder::MakeKinematic(box);
  Run(box, kFiveSeconds);
  // The whole log is checked, so no event of any kind may come from either collider.
  EXPECT_EQ(log.All().size(), 0u);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 0.6f);
}

TEST_F(Contacts, AKinematicBodyPushesADynamicOneByItsMotion) {
  // No gravity: the kinematic paddle moving 0.1 per step gives the ball 5 u/s along its way.
  PhysicsWorld::Of(E())->SetGravity(Vec3::Zero());
  Node* paddle = builder.Box("Paddle", {-1.0f, 0, 0});
  PhysicsSceneBuilder::MakeKinematic(paddle);
  Node* ball = builder.Sphere("Ball", {0.0f, 0, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(ball);
  for (int i = 0; i < 10; ++i) {
    // Moved before the step, so the step sees the displacement and can derive a speed from it: 0.1
    // / 0.02 = 5.
    paddle->GetTransform().Translate({0.1f, 0, 0});
    Step(kStep);
  }
  EXPECT_GT(body->Velocity().x, 4.0f);
  // The paddle's centre ends at 0, where the ball began, so the ball must have been pushed out of
  // its way.
  EXPECT_GT(ball->GetTransform().Position().x, 0.0f);
  EXPECT_EQ(ContactsOf("Ball"), 1u);
  EXPECT_EQ(ContactsOf("Paddle"), 1u);
}

// Takes Run and the log from Contacts. The parameter is the downward launch speed.
class NoTunnelling : public Contacts, public ::testing::WithParamInterface<float> {};

TEST_P(NoTunnelling, AFastSphereStopsOnTheGround) {
  builder.Ground({20, 1, 30}, {0, -0.3f, 0});
  Node* ball = builder.Sphere("Ball", {0, 20, 0}, 0.5f);
  RigidBody* body = PhysicsSceneBuilder::MakeDynamic(ball);
  // At 50 the ball moves 1 unit per step, as much as the ground is thick, and at 100 it moves 2.
  // Checking for overlap only at the end of each step could miss the ground.
  body->SetVelocity({0, -GetParam(), 0});
  const float lowest = Run(ball, kFiveSeconds);
  // Subtracting the radius gives the sphere's underside, which may dip at most 0.05 below the top
  // face.
  EXPECT_GE(lowest - 0.5f, kTopFace - 0.05f);
  EXPECT_NEAR(ball->GetTransform().Position().y, kTopFace + 0.5f, 0.01f);
  EXPECT_LT(body->Velocity().Magnitude(), 1e-3f);
  EXPECT_EQ(ContactsOf("Ball"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NoTunnelling, ::testing::Values(50.0f, 100.0f),
                         [](const ::testing::TestParamInfo<float>& param) {
                           // Test names may hold only letters, digits and underscores here, so the
                           // speed is cut to a whole number, giving At50 and At100. Two speeds
                           // with the same whole part would clash.
                           return "At" + std::to_string(static_cast<int>(param.param));
                         });

}  // namespace
}  // namespace physics

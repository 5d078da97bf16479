// AddForce: the four modes, how forces add up and when they act, and velocity writes around them.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PhysicsSceneBuilder.h"
#include "tests/support/PhysicsStepHook.h"

namespace physics {
namespace {

using engine::Vec3;
using testsupport::PhysicsSceneBuilder;

// Checks what AddForce and SetVelocity leave in a body's velocity after a step. The fixture turns
// gravity off and makes bodies of mass 2, so a velocity comes from the calls under test alone. The
// table runs one callback before a single step of kStep and compares the result; the separate
// tests cover reads before the step, kinematic switches, gravity and a repeated drive. They rest
// on one rule: forces wait until the step, while a velocity write shows at once and does not clear
// them.
constexpr double kStep = 0.02;
constexpr Vec3 kPush{10, 0, 0};

struct ForceCase {
  std::string name;
  bool kinematic;
  // Runs before the step, on a body of mass 2 at rest.
  std::function<void(RigidBody&)> before;
  Vec3 velocityAfter;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the case name.
std::ostream& operator<<(std::ostream& out, const ForceCase& c) { return out << c.name; }

class Forces : public testsupport::HeadlessEngineTest {
 protected:
  // Gravity would add to y in the table cases. The one test that needs it sets it again.
  Forces() { PhysicsWorld::Of(E())->SetGravity(Vec3::Zero()); }
  RigidBody& NewBody(bool kinematic) {
    engine::Node* node = builder.Sphere("Body", {0, 0, 0}, 0.5f);
    RigidBody* body = kinematic ? PhysicsSceneBuilder::MakeKinematic(node) : PhysicsSceneBuilder::MakeDynamic(node);
    body->SetMass(2.0f);
    return *body;
  }
  PhysicsSceneBuilder builder;
};

class ForceModes : public Forces, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, OneStepChangesTheVelocityBy) {
  RigidBody& body = NewBody(GetParam().kinematic);
  GetParam().before(body);
  Step(kStep);
  const Vec3 v = body.Velocity();
  const Vec3 expected = GetParam().velocityAfter;
  EXPECT_NEAR(v.x, expected.x, 1e-5f);
  EXPECT_NEAR(v.y, expected.y, 1e-5f);
  // The z tolerance is tighter because the only non-zero z in the table is 0.004.
  EXPECT_NEAR(v.z, expected.z, 1e-6f);
}

// With push 10, mass 2 and step 0.02, Force gives 10 * 0.02 / 2 = 0.1, Acceleration 10 * 0.02 =
// 0.2, Impulse 10 / 2 = 5 and VelocityChange 10. ForceZone scales the push by the step before the
// call, so time enters twice: 10 * 0.02 * 0.02 = 0.004.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceModes,
    ::testing::Values(
        ForceCase{"Force", false, [](RigidBody& b) { b.AddForce(kPush, ForceMode::Force); }, {0.1f, 0, 0}},
        ForceCase{"Acceleration", false, [](RigidBody& b) { b.AddForce(kPush, ForceMode::Acceleration); },
                  {0.2f, 0, 0}},
        ForceCase{"Impulse", false, [](RigidBody& b) { b.AddForce(kPush, ForceMode::Impulse); }, {5, 0, 0}},
        ForceCase{"VelocityChange", false, [](RigidBody& b) { b.AddForce(kPush, ForceMode::VelocityChange); },
                  {10, 0, 0}},
        ForceCase{"TwoCallsAddUp", false,
                  [](RigidBody& b) {
                    // Different modes add up within one step: 0.1 from the force plus 5 from the
                    // impulse.
                    b.AddForce(kPush, ForceMode::Force);
                    b.AddForce(kPush, ForceMode::Impulse);
                  },
                  {5.1f, 0, 0}},
        ForceCase{"AVelocitySetAfterTheForceKeepsIt", false,
                  [](RigidBody& b) {
                    b.AddForce(kPush, ForceMode::Impulse);
                    // The write replaces the current velocity, not the waiting impulse, so the
                    // step yields (0, 3, 0) + (5, 0, 0).
                    b.SetVelocity({0, 3, 0});
                  },
                  {5, 3, 0}},
        ForceCase{"TheMassAtTheStepCounts", false,
                  [](RigidBody& b) {
                    b.AddForce(kPush, ForceMode::Force);
                    // The force is divided by the mass only at the step: 10 * 0.02 / 4 = 0.05, not
                    // the 0.1 that mass 2 would give.
                    b.SetMass(4.0f);
                  },
                  {0.05f, 0, 0}},
        ForceCase{"AKinematicBodyGetsNothing", true,
                  [](RigidBody& b) {
                    b.AddForce(kPush, ForceMode::VelocityChange);
                    // Neither the queued change nor the direct write may show up on a kinematic
                    // body.
                    b.SetVelocity(kPush);
                  },
                  {0, 0, 0}},
        ForceCase{"ForceZone", false,
                  [](RigidBody& b) { b.AddForce(Vec3(0, 0, 10) * static_cast<float>(kStep), ForceMode::Acceleration); },
                  {0, 0, 0.004f}}),
    [](const ::testing::TestParamInfo<ForceCase>& param) { return param.param.name; });

TEST_F(Forces, AVelocityReadBeforeTheStepExcludesPendingForces) {
  RigidBody& body = NewBody(false);
  body.SetVelocity({1, 0, 0});
  body.AddForce(kPush, ForceMode::VelocityChange);
  EXPECT_FLOAT_EQ(body.Velocity().x, 1.0f);
  Step(kStep);
  EXPECT_FLOAT_EQ(body.Velocity().x, 11.0f);
}

TEST_F(Forces, SwitchingKinematicDropsPendingForcesAndStartsAtRest) {
  RigidBody& body = NewBody(false);
  body.SetVelocity({3, 0, 0});
  Step(kStep);
  body.AddForce(kPush, ForceMode::VelocityChange);
  body.SetIsKinematic(true);
  // The velocity must read zero at once, before any step has run.
  EXPECT_EQ(body.Velocity(), Vec3::Zero());
  Step(kStep);
  body.SetIsKinematic(false);
  Step(kStep);
  // Neither the old 3 nor the queued 10 may come back once the body is dynamic again.
  EXPECT_EQ(body.Velocity(), Vec3::Zero());
}

TEST_F(Forces, AGravityOfTheWorldActsOnlyOnBodiesThatUseIt) {
  PhysicsWorld::Of(E())->SetGravity({0, -10, 0});
  RigidBody& falling = NewBody(false);
  engine::Node* other = builder.Sphere("Floating", {5, 0, 0}, 0.5f);
  RigidBody* floating = PhysicsSceneBuilder::MakeDynamic(other);
  // Only this flag sets the two bodies apart; they stand 5 apart with radius 0.5, so they do not
  // touch.
  floating->SetGravityEnabled(false);
  Step(kStep);
  EXPECT_NEAR(falling.Velocity().y, -0.2f, 1e-5f);
  EXPECT_EQ(floating->Velocity(), Vec3::Zero());
}

TEST_F(Forces, ACruiseOfDampedVelocityChangesConverges) {
  // The player's drive: add 0.06 in the step hook, then damp x and z by 0.9^(0.02 * 60).
  RigidBody& body = NewBody(false);
  // 0.9^1.2 is about 0.881.
  const float damping = std::pow(0.9f, static_cast<float>(kStep * 60.0));
  auto* hook = body.GetNode().AddComponent<testsupport::PhysicsStepHook>();
  hook->onStep = [&] {
    body.AddForce({0.06f, 0, 0}, ForceMode::VelocityChange);
    // This read excludes the 0.06 queued above, so the push is not damped in its own step. The
    // speed settles where v = damping * v + 0.06, at about 0.505; damping the push as well would
    // give about 0.445.
    Vec3 v = body.Velocity();
    v.x *= damping;
    v.z *= damping;
    body.SetVelocity(v);
  };
  for (int i = 0; i < 500; ++i) Step(kStep);
  EXPECT_NEAR(body.Velocity().x, 0.06f / (1.0f - damping), 1e-4f);
  // The fixed number checks the outcome without the damping value computed in this test.
  EXPECT_NEAR(body.Velocity().x, 0.505f, 1e-3f);
}

}  // namespace
}  // namespace physics

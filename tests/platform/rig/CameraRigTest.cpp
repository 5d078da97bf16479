// The rig's follow, aim, noise and lens output, on the arena camera's settings at 60 frames a second.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Transform.h"
#include "platform/rig/CameraBody.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RigScene.h"

namespace rig {
namespace {

using engine::Vec3;
using testsupport::RigScene;

constexpr double kFrame = 1.0 / 60.0;

// Runs a function in OnFrame, as game code writes the rig's values during the frame.
class FrameHook : public engine::Cloneable<FrameHook, engine::Behaviour> {
 public:
  std::function<void()> onFrame;

 protected:
  void OnFrame() override {
    // A hook that has been added but not yet filled is allowed; calling an empty std::function
    // would throw.
    if (onFrame) onFrame();
  }
};

class CameraRigs : public testsupport::HeadlessEngineTest {
 protected:
  // Sets up the scene and steps once, so the rig has posed the main camera before a test reads
  // from it.
  void Build(float softZone) {
    s = RigScene::Build(softZone);
    Step(kFrame);
  }
  // x and y are 0.5 at the centre of the picture, and z is the distance ahead of the camera.
  Vec3 Viewport(const engine::Node* node) const { return s.camera->WorldToViewport(node->GetTransform().Position()); }
  Vec3 CameraPosition() const { return s.mainCamera->GetTransform().Position(); }

  RigScene s;
};

TEST_F(CameraRigs, AZeroZoneKeepsAMovingTargetAtTheCentreAtItsDistance) {
  Build(0.0f);
  // 300 frames are 5 seconds, and 1.2 radians a second makes 6 radians, almost the whole circle,
  // so the target moves towards, away from and across the camera.
  for (int frame = 0; frame < 300; ++frame) {
    // 12 units a second round a circle of radius 10.
    const double angle = 1.2 * frame * kFrame;
    s.target->GetTransform().SetPosition(
        {static_cast<float>(10 * std::cos(angle)), 0.0f, static_cast<float>(10 * std::sin(angle))});
    // The target has moved before the step, so the camera must catch up within that same step.
    // Lagging one frame would leave it 12 / 60 = 0.2 units behind, far outside the tolerance.
    Step(kFrame);
    const Vec3 v = Viewport(s.target);
    ASSERT_NEAR(v.x, 0.5f, 1e-4f) << frame;
    ASSERT_NEAR(v.y, 0.5f, 1e-4f) << frame;
    ASSERT_NEAR(v.z, 45.0f, 1e-3f) << frame;
  }
}

TEST_F(CameraRigs, AHalfZoneHoldsATeleportedTargetAtItsEdgeThenCatchesUp) {
  Build(0.5f);
  // Half a second to settle, so what follows is caused by the teleport alone.
  StepFrames(30);
  s.target->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
  Step(kFrame);
  // A zone of 0.5 reaches 0.25 to either side of the centre. The jump along x goes far beyond
  // that, so the camera moves at once just enough to put the target on the edge, 0.5 + 0.25 =
  // 0.75.
  EXPECT_NEAR(Viewport(s.target).x, 0.75f, 1e-4f);
  EXPECT_NEAR(Viewport(s.target).y, 0.5f, 1e-4f);
  float previous = std::abs(Viewport(s.target).x - 0.5f);
  for (int frame = 0; frame < 120; ++frame) {
    Step(kFrame);
    const float off = std::abs(Viewport(s.target).x - 0.5f);
    // Strictly less in every frame, so a follow that stalls fails as well as one that drifts away.
    EXPECT_LT(off, previous) << frame;
    previous = off;
  }
  EXPECT_LT(previous, 0.01f);
}

TEST_F(CameraRigs, ClearingTheFollowLeavesTheCameraWhereItIs) {
  Build(0.5f);
  StepFrames(10);
  const Vec3 before = CameraPosition();
  s.virtualCamera->SetFollow(nullptr);
  s.virtualCamera->SetLookAt(nullptr);
  // Moved only after the follow was cleared: a reference still in use would now drag the camera
  // along.
  s.target->GetTransform().SetPosition({5.0f, 30.0f, 2.0f});
  StepFrames(10);
  // Compared exactly, since without a follow nothing may write to the pose, not even a rounding
  // error.
  EXPECT_EQ(CameraPosition().x, before.x);
  EXPECT_EQ(CameraPosition().y, before.y);
  EXPECT_EQ(CameraPosition().z, before.z);
}

TEST_F(CameraRigs, APoseWrittenWithoutAFollowIsTheMainCamerasPose) {
  Build(0.5f);
  s.virtualCamera->SetFollow(nullptr);
  // The pose is written on the virtual camera's node, and the step carries it to the main camera.
  s.virtualNode->GetTransform().SetPosition({0.0f, 115.0f, -70.0f});
  Step(kFrame);
  EXPECT_EQ(CameraPosition(), Vec3(0.0f, 115.0f, -70.0f));
  EXPECT_EQ(s.mainCamera->GetTransform().Rotation(), s.virtualNode->GetTransform().Rotation());
}

TEST_F(CameraRigs, ALookAtOtherThanTheFollowIsAimedAt) {
  Build(0.5f);
  engine::Node* other = engine::Node::Create("Other");
  other->GetTransform().SetPosition({6.0f, 0.0f, 9.0f});
  // The follow stays as Build left it, so position and aim now come from two different nodes.
  s.virtualCamera->SetLookAt(&other->GetTransform());
  StepFrames(3);
  EXPECT_NEAR(Viewport(other).x, 0.5f, 1e-4f);
  EXPECT_NEAR(Viewport(other).y, 0.5f, 1e-4f);
  // No roll: the camera's right stays level.
  EXPECT_NEAR(s.mainCamera->GetTransform().Right().y, 0.0f, 1e-5f);
}

TEST_F(CameraRigs, ANoiseGainOfZeroAddsExactlyNothing) {
  Build(0.5f);
  s.noise->SetAmplitudeGain(0.0f);
  for (int frame = 0; frame < 60; ++frame) {
    // The target keeps moving so that the comparison is made while the rig is at work, not on a
    // camera at rest.
    s.target->GetTransform().Translate({0.1f, 0, 0.05f});
    Step(kFrame);
    const engine::Transform& out = s.mainCamera->GetTransform();
    const engine::Transform& in = s.virtualNode->GetTransform();
    // Exact equality: with a gain of zero the output must be the virtual camera's pose itself,
    // without the small error of adding an offset or multiplying by a rotation.
    ASSERT_EQ(out.Position().x, in.Position().x);
    ASSERT_EQ(out.Position().y, in.Position().y);
    ASSERT_EQ(out.Position().z, in.Position().z);
    ASSERT_EQ(out.Rotation().x, in.Rotation().x);
    ASSERT_EQ(out.Rotation().w, in.Rotation().w);
  }
}

// One entry for each frame in both lists, so two runs can be compared index by index.
struct NoiseTrace {
  std::vector<Vec3> positions;
  std::vector<engine::Quat> rotations;
};

// Gain 6 for two seconds; checks the bounds on the way and returns the main camera's poses.
NoiseTrace RunShake(testsupport::HeadlessEngine& headless) {
  RigScene s = RigScene::Build(0.5f);
  s.noise->SetAmplitudeGain(6.0f);
  NoiseTrace trace;
  bool moved = false;
  for (int frame = 0; frame < 120; ++frame) {
    headless.Step(kFrame);
    const engine::Transform& out = s.mainCamera->GetTransform();
    const engine::Transform& in = s.virtualNode->GetTransform();
    // Turned into the virtual camera's own axes, because the limits hold along its right and up.
    // In world axes a tilted camera would mix them.
    const Vec3 shift = engine::Quat::Inverse(in.Rotation()) * (out.Position() - in.Position());
    // The limit is the gain times 0.1, so 0.6 units sideways and up; along the view there is no
    // shift beyond rounding.
    EXPECT_LE(std::abs(shift.x), 6 * 0.1f + 1e-5f);
    EXPECT_LE(std::abs(shift.y), 6 * 0.1f + 1e-5f);
    EXPECT_LE(std::abs(shift.z), 1e-5f);
    const Vec3 turn = (engine::Quat::Inverse(in.Rotation()) * out.Rotation()).EulerAngles();
    // Angles may come back as 0 to 360, so a turn of -2 degrees reads as 358; subtracting 360
    // restores -2 before the limit is applied.
    const auto wrapped = [](float a) { return a > 180.0f ? a - 360.0f : a; };
    EXPECT_LE(std::abs(wrapped(turn.x)), 6 * 0.5f + 1e-3f);
    EXPECT_LE(std::abs(wrapped(turn.y)), 6 * 0.5f + 1e-3f);
    EXPECT_LE(std::abs(wrapped(turn.z)), 6 * 0.3f + 1e-3f);
    // The length is squared, so 1e-4 means a shift of more than 0.01 units. Without this, noise
    // that never moved would pass all the limits above.
    moved = moved || shift.SqrMagnitude() > 1e-4f;
    trace.positions.push_back(out.Position());
    trace.rotations.push_back(out.Rotation());
  }
  EXPECT_TRUE(moved);
  return trace;
}

TEST(CameraRigNoise, AShakeIsBoundedRepeatableAndLeavesTheWorldGeneratorAlone) {
  NoiseTrace first;
  NoiseTrace second;
  engine::Random::State before;
  std::uint32_t expectedDraw = 0;
  std::uint32_t draw = 0;
  {
    // Each engine lives in its own block, so the first is gone before the second is made and the
    // runs share no engine state.
    testsupport::HeadlessEngine headless("first");
    before = headless.Engine().GetRandom().GetState();
    first = RunShake(headless);
    // The next number after the shake is compared with the one from a second generator set to the
    // state saved before it. They agree if the shake took no numbers from the world's generator.
    draw = headless.Engine().GetRandom().NextUInt();
    engine::Random untouched;
    untouched.SetState(before);
    expectedDraw = untouched.NextUInt();
  }
  {
    testsupport::HeadlessEngine headless("second");
    second = RunShake(headless);
  }
  EXPECT_EQ(draw, expectedDraw);
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (std::size_t i = 0; i < first.positions.size(); ++i) {
    // Exact, since the noise must depend on nothing but the frames stepped since the engine began.
    EXPECT_EQ(first.positions[i].x, second.positions[i].x);
    EXPECT_EQ(first.positions[i].y, second.positions[i].y);
    EXPECT_EQ(first.rotations[i].x, second.rotations[i].x);
    EXPECT_EQ(first.rotations[i].z, second.rotations[i].z);
  }
}

TEST_F(CameraRigs, AFieldOfViewWrittenDuringTheFrameReachesTheMainCameraThatFrame) {
  Build(0.5f);
  auto* hook = s.target->AddComponent<FrameHook>();
  // Runs inside the step, so the single Step that follows passes only if the lens is copied to the
  // main camera after OnFrame.
  hook->onFrame = [this] { s.virtualCamera->SetFieldOfView(37.0f); };
  Step(kFrame);
  EXPECT_EQ(s.camera->FieldOfView(), 37.0f);
  EXPECT_EQ(s.camera->NearClip(), s.virtualCamera->NearClip());
  EXPECT_EQ(s.camera->FarClip(), s.virtualCamera->FarClip());
}

TEST_F(CameraRigs, ADestroyedVirtualCameraGivesWayToTheNextOrToNone) {
  Build(0.5f);
  engine::Node* spare = engine::Node::Create("Spare");
  spare->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  auto* next = spare->AddComponent<VirtualCamera>();
  // Adding a second virtual camera does not displace the one already there.
  EXPECT_EQ(VirtualCamera::First(), s.virtualCamera);
  engine::Destroy(s.virtualNode);
  // The destroyed node is given a step to go before First is asked again; the camera's pose is
  // read one step later still.
  Step(kFrame);
  EXPECT_EQ(VirtualCamera::First(), next);
  Step(kFrame);
  EXPECT_EQ(CameraPosition(), Vec3(1.0f, 2.0f, 3.0f));
  engine::Destroy(spare);
  Step(kFrame);
  EXPECT_EQ(VirtualCamera::First(), nullptr);
}

TEST_F(CameraRigs, TheFramingBodySaysWhatItIs) {
  Build(0.5f);
  CameraBody* body = s.virtualCamera->Body();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsFramingBody());
  // Body answers null for a disabled body, so callers must check the result even when the
  // component is still on the node.
  s.body->SetEnabled(false);
  EXPECT_EQ(s.virtualCamera->Body(), nullptr);
}

}  // namespace
}  // namespace rig

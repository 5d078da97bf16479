// The knock-out rule: a player launched upwards with the follow cleared leaves the arena camera's
// frustum exactly when its box clears the top plane, and the frame is the same on either back end.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/device/NullDevice.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Frustum.h"
#include "platform/render/scene/MeshRenderer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RigScene.h"

namespace rig {
namespace {

using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;
// Five seconds of flight, long past the exit, so that a box drifting back into view would be
// noticed.
constexpr int kFrames = 300;

// What one launch showed. Frames count from 0 at the first step after the launch, and -1 means
// that it never happened.
struct Flight {
  bool visibleAtLaunch = false;
  int firstOutside = -1;        // by the frustum test
  int firstAboveTop = -1;       // by the independent plane maths
  bool cameBack = false;
};

// Whether every corner of the box lies above the camera's top plane, from the pose and the field of view.
bool AboveTopPlane(const engine::Bounds& box, const engine::Transform& camera, float fieldOfView) {
  // The field of view is vertical and in degrees. At depth z the top plane lies z * tan(half the
  // angle) above the view axis, so at 90 degrees a point 10 ahead is above it from a height of 10.
  const float tanHalf = std::tan(fieldOfView * engine::Mathf::Deg2Rad * 0.5f);
  const engine::Quat inverse = engine::Quat::Inverse(camera.Rotation());
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the number choose the greater or the lesser end on each axis: corner 5,
    // binary 101, takes the greatest x, the least y and the greatest z.
    const Vec3 p{corner & 1 ? box.Max().x : box.Min().x, corner & 2 ? box.Max().y : box.Min().y,
                 corner & 4 ? box.Max().z : box.Min().z};
    const Vec3 local = inverse * (p - camera.Position());
    // One corner on or below the plane is enough to say no: the box counts as above only when all
    // eight have passed.
    if (local.y <= local.z * tanHalf) return false;
  }
  return true;
}

// Runs the same launch in the engine it is given, so two back ends can be compared frame by frame.
Flight Launch(engine::Engine& engine) {
  // The scene and the player are created without naming an engine, so the scope has to supply it
  // until the function returns.
  engine::EngineScope scope(engine);
  testsupport::RigScene s = testsupport::RigScene::Build(0.5f);
  // Half a second for the rig to settle, so the camera is at rest when the player is launched.
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);

  engine::Node* player = engine::Node::Create("Knocked");
  player->GetTransform().SetPosition(s.target->GetTransform().Position());
  player->GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
  auto* renderer = player->AddComponent<render::MeshRenderer>();
  renderer->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Cube));
  renderer->SetMaterial(std::make_shared<render::Material>("Unlit"));
  player->AddComponent<physics::BoxCollider>();
  auto* body = player->AddComponent<physics::RigidBody>();
  body->SetVelocity({0.0f, 100.0f, 0.0f});
  // With nothing to follow or aim at, the camera keeps its pose, and when the box leaves depends
  // on its flight alone.
  s.virtualCamera->SetFollow(nullptr);
  s.virtualCamera->SetLookAt(nullptr);

  Flight flight;
  // Builds the frustum and reads the bounds anew at each call, so it answers for the state after
  // the latest step.
  const auto visible = [&] { return render::Frustum::FromCamera(*s.camera).Intersects(renderer->Bounds()); };
  flight.visibleAtLaunch = visible();
  for (int frame = 0; frame < kFrames; ++frame) {
    engine.Step(kFrame);
    const bool inside = visible();
    const bool above = AboveTopPlane(renderer->Bounds(), s.mainCamera->GetTransform(), s.camera->FieldOfView());
    // Only the first such frame is kept. On that frame inside is false, so the test for coming
    // back below can succeed only on a later one.
    if (!inside && flight.firstOutside < 0) flight.firstOutside = frame;
    if (above && flight.firstAboveTop < 0) flight.firstAboveTop = frame;
    if (inside && flight.firstOutside >= 0) flight.cameBack = true;
  }
  return flight;
}

TEST(KnockOutVisibility, LeavesTheFrustumWhenItClearsTheTopPlaneOnBothBackEnds) {
  testsupport::HeadlessEngine nullEngine("null");
  testsupport::EnsureRenderModules(nullEngine.Engine());
  // Both devices are 1280 by 720: the aspect ratio shapes the frustum, so different sizes could
  // change the frame of exit.
  render::RenderWorld::Of(nullEngine.Engine()).UseDevice(std::make_unique<render::NullDevice>(engine::Vec2Int{1280, 720}));
  const Flight onNull = Launch(nullEngine.Engine());

  testsupport::HeadlessEngine glEngine("gl");
  testsupport::EnsureRenderModules(glEngine.Engine());
  std::string error;
  std::unique_ptr<render::GlDevice> device = render::GlDevice::CreateHeadless({1280, 720}, error);
  // Stops here with the reason when no device could be made, since the rest needs both flights.
  ASSERT_NE(device, nullptr) << "EGL (Mesa surfaceless) is needed for this test: " << error;
  render::RenderWorld::Of(glEngine.Engine()).UseDevice(std::move(device));
  const Flight onGl = Launch(glEngine.Engine());

  for (const Flight& flight : {onNull, onGl}) {
    EXPECT_TRUE(flight.visibleAtLaunch);
    EXPECT_GT(flight.firstOutside, 0);
    // 0.16 s at 60 frames a second is about 10 frames; the limit of 30 leaves a wide margin but
    // still fails a box that lingers in view.
    EXPECT_LT(flight.firstOutside, 30);  // about 0.16 s up
    // Two separate calculations must name the same frame: the frustum test may drop the box
    // neither while a corner is still below the top plane nor later than that.
    EXPECT_EQ(flight.firstOutside, flight.firstAboveTop);
    EXPECT_FALSE(flight.cameBack);
  }
  EXPECT_EQ(onNull.firstOutside, onGl.firstOutside);
}

}  // namespace
}  // namespace rig

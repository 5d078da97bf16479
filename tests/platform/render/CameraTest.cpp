// Camera maths, the frustum test, and which camera is main.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/math/Quat.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Frustum.h"
#include "platform/render/scene/Screen.h"
#include "platform/render/texture/RenderTarget.h"
#include "tests/platform/engine/math/MathExpect.h"
#include "tests/support/RenderFixture.h"

namespace render::test {
namespace {

using engine::Vec3;

class CameraMaths : public testsupport::RenderFixture {
 protected:
  // The 100 by 100 target makes the aspect 1 and puts the screen centre at (50, 50). An
  // orthographic size of 1 makes that view reach from -1 to 1 both ways. The tests below take
  // their expected numbers from these settings.
  Camera* MakeCamera(bool orthographic, Vec3 euler = Vec3::Zero(), Vec3 position = Vec3::Zero()) {
    engine::Node* node = engine::Node::Create("Camera");
    node->GetTransform().SetPosition(position);
    node->GetTransform().SetEulerAngles(euler);
    auto* camera = node->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(1.0f);
    camera->SetTarget(std::make_shared<RenderTarget>(100, 100));
    return camera;
  }
};

TEST_F(CameraMaths, ScreenPointsRoundTripInBothProjections) {
  for (bool ortho : {false, true}) {
    // Pitch, yaw and an offset are all non-zero, so a swapped axis or a missed translation would
    // show up in the round trip.
    Camera* camera = MakeCamera(ortho, {20, 30, 0}, {1, 2, 3});
    const Vec3 world(2, 1, 9);
    const Vec3 screen = camera->WorldToScreen(world);
    EXPECT_TRUE(engine::test::Near(camera->ScreenToWorld(screen), world, 1e-3f)) << (ortho ? "ortho" : "perspective");
    const Vec3 viewport = camera->WorldToViewport(world);
    EXPECT_TRUE(engine::test::Near(camera->ViewportToWorld(viewport), world, 1e-3f));
    // Screen x is viewport x times the target's width of 100 pixels.
    EXPECT_NEAR(screen.x, viewport.x * 100.0f, 1e-3f);
  }
}

TEST_F(CameraMaths, ForwardIsTheCentreAndRightIsRight) {
  Camera* camera = MakeCamera(false);
  const Vec3 centre = camera->WorldToScreen({0, 0, 5});
  EXPECT_NEAR(centre.x, 50.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 5.0f, 1e-4f);  // depth in world units
  EXPECT_GT(camera->WorldToScreen({1, 0, 5}).x, 50.0f);
  // A higher point gets a larger y, so screen y counts upwards from the bottom edge.
  EXPECT_GT(camera->WorldToScreen({0, 1, 5}).y, 50.0f);
  // A 60° vertical field of view: the top edge at depth d is d·tan 30° up.
  EXPECT_NEAR(camera->WorldToViewport({0, 5.0f * std::tan(30.0f * engine::Mathf::Deg2Rad), 5}).y, 1.0f, 1e-4f);
}

TEST_F(CameraMaths, OrthographicSizeIsHalfTheHeightAndAspectFollowsTheTarget) {
  Camera* camera = MakeCamera(true);
  camera->SetTarget(std::make_shared<RenderTarget>(200, 100));
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  // With size 1 the top edge is at y = 1, which maps to viewport 1. At aspect 2 the right edge
  // moves out to x = 2.
  EXPECT_NEAR(camera->WorldToViewport({0, 1, 5}).y, 1.0f, 1e-5f);
  EXPECT_NEAR(camera->WorldToViewport({2, 0, 5}).x, 1.0f, 1e-5f);
  // Without a target the camera takes its pixel size from the screen.
  camera->SetTarget(nullptr);
  EXPECT_EQ(camera->PixelWidth(), Screen::Width());
  EXPECT_EQ(camera->PixelHeight(), Screen::Height());
}

TEST_F(CameraMaths, AScreenResizeTakesEffectTheNextFrame) {
  Screen::SetSize(400, 300);
  // The old width must still be reported here: the request is held until `Step` runs a frame, so
  // sizes don't change in the middle of one.
  EXPECT_EQ(Screen::Width(), 1080);
  Step();
  EXPECT_EQ(Screen::Width(), 400);
  EXPECT_EQ(Screen::Height(), 300);
}

TEST_F(CameraMaths, ScreenRaysStartOnTheNearPlane) {
  Camera* camera = MakeCamera(false, Vec3::Zero(), {0, 0, -10});
  const engine::Ray ray = camera->ScreenPointToRay({50, 50});
  // The camera stands at z = -10, so the ray through the centre starts at -10 plus the near
  // distance, not at the camera itself.
  EXPECT_TRUE(engine::test::Near(ray.origin, {0, 0, -10 + camera->NearClip()}, 1e-4f));
  EXPECT_TRUE(engine::test::Near(ray.direction, {0, 0, 1}, 1e-5f));
  // A pitch of 90° turns forward to straight down. The point is a corner on purpose: orthographic
  // rays are parallel, so it must give the same direction as the centre would, where a perspective
  // ray would tilt.
  Camera* ortho = MakeCamera(true, {90, 0, 0}, {0, 10, 0});
  EXPECT_TRUE(engine::test::Near(ortho->ScreenPointToRay({100, 100}).direction, {0, -1, 0}, 1e-5f));
}

TEST_F(CameraMaths, MainIsTheFirstEnabledMarkedCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* a = MakeCamera(false);
  Camera* b = MakeCamera(false);
  Camera* c = MakeCamera(false);
  b->SetMain(true);
  c->SetMain(true);
  // Camera a was created first but isn't marked, so it is passed over. Disabling b, or
  // deactivating the node of c, takes that camera out of the choice without clearing its mark.
  EXPECT_EQ(Camera::Main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), c);
  c->GetNode().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  a->SetMain(true);
  EXPECT_EQ(Camera::Main(), a);
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
// `size` is the full extent: centre 1.625 with size 0.35 covers x from 1.45 to 1.8.
struct FrustumCase {
  const char* name;
  bool orthographic;
  float rollDegrees;
  Vec3 centre;
  Vec3 size;
  bool intersects;
};

// Uses `WithParamInterface` and not `TestWithParam`, because the fixture already derives from the
// test base class and a second copy would be ambiguous.
class FrustumTable : public CameraMaths, public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(FrustumTable, IsConservative) {
  const FrustumCase& c = GetParam();
  Camera* camera = MakeCamera(c.orthographic, {0, 0, c.rollDegrees});
  // The right plane at depth 10 lies at 10·tan 30° ≈ 5.77, so a box centred there straddles it,
  // while one starting at x = 19.5 is clear of it. In the rolled view the planes are x + y = √2
  // and x - y = √2. The last box has a corner at (1.45, -0.3), where x + y = 1.15, and one at
  // (1.45, 0.3), where x - y = 1.15, so neither plane rejects it.
  EXPECT_EQ(Frustum::FromCamera(*camera).Intersects(engine::Bounds(c.centre, c.size)), c.intersects);
}

// Perspective: 60° up and across at aspect 1, near 0.3, far 1000. The rolled orthographic camera's view is
// a diamond with a corner at (√2, 0): the last box lies beyond that corner, outside the view, yet behind
// neither of the two planes that meet there, so the conservative test lets it through.
INSTANTIATE_TEST_SUITE_P(Boxes, FrustumTable,
                         ::testing::Values(FrustumCase{"Inside", false, 0, {0, 0, 10}, {1, 1, 1}, true},
                                           FrustumCase{"StraddlesTheNearPlane", false, 0, {0, 0, 0.3f}, {1, 1, 1}, true},
                                           FrustumCase{"StraddlesTheRightPlane", false, 0, {5.77f, 0, 10}, {1, 1, 1}, true},
                                           FrustumCase{"BehindTheCamera", false, 0, {0, 0, -5}, {1, 1, 1}, false},
                                           FrustumCase{"OutsideTheRightPlane", false, 0, {20, 0, 10}, {1, 1, 1}, false},
                                           FrustumCase{"BeyondTheFarPlane", false, 0, {0, 0, 1200}, {1, 1, 1}, false},
                                           FrustumCase{"BelowTheOrthographicView", true, 0, {0, -3, 10}, {1, 1, 1}, false},
                                           FrustumCase{"BesideACornerPasses", true, 45, {1.625f, 0, 10}, {0.35f, 0.6f, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraMaths, TheBoxBesideTheCornerReallyIsOutsideTheView) {
  // Guards the last table row: no point of that box projects inside the rolled view.
  Camera* camera = MakeCamera(true, {0, 0, 45});
  // The nearest sampled column, x = 1.45, is already past the view's corner at √2 ≈ 1.414. At y =
  // 0 it lies about 1.025 along the camera's own right axis, which is viewport x ≈ 1.013. Repeated
  // float steps may miss the far edge, but the near edge is exact and is the one that matters.
  for (float x = 1.45f; x <= 1.8f; x += 0.05f) {
    for (float y = -0.3f; y <= 0.3f; y += 0.05f) {
      const Vec3 v = camera->WorldToViewport({x, y, 10});
      EXPECT_FALSE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace render::test

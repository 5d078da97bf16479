// Through EGL: a small arena seen from above with a pushed ball in pink and a bomb blob in blue. The
// pixels at their projected centres are nearest to those team colours. The picture is kept in the shots
// folder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/arena/ArenaColors.h"
#include "content/arena/ArenaItemTemplates.h"
#include "gameplay/arena/dye/DyeBall.h"
#include "gameplay/arena/dye/DyeScale.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/texture/Png.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/ScreenShots.h"

namespace {

using systems::ColorType;

// The team colour whose hue the pixel is nearest to, after taking out its brightness.
int NearestTeamColour(engine::Color pixel) {
  auto unit = [](engine::Color c) {
    const float length = std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b);
    return length > 0.0f ? engine::Color(c.r / length, c.g / length, c.b / length, 1.0f) : c;
  };
  const engine::Color p = unit(pixel);
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int c = 0; c < 5; ++c) {
    const engine::Color t = unit(content::TeamColor(c));
    const float d = (p.r - t.r) * (p.r - t.r) + (p.g - t.g) * (p.g - t.g) + (p.b - t.b) * (p.b - t.b);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

class ArenaPicture : public testsupport::RenderFixture {};

TEST_F(ArenaPicture, APinkPushedBallAndABlueBlob) {
  ASSERT_NE(UseEgl({128, 96}), nullptr);
  content::DefineArenaItemTemplates();
  engine::Node* eye = engine::Node::Create("Camera");
  eye->GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
  eye->GetTransform().SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
  auto* camera = eye->AddComponent<render::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4.0f);
  camera->SetBackground({0.05f, 0.05f, 0.05f, 1.0f});

  engine::Node* ballNode = engine::Instantiate(*engine::Template::Find("dye/Ball"));
  ballNode->GetComponent<physics::RigidBody>()->SetIsKinematic(true);
  ballNode->GetTransform().SetPosition({-2.5f, 1.0f, 0.0f});
  auto* ball = ballNode->GetComponent<gameplay::DyeBall>();
  ball->Setup(3, ColorType::Pink);

  engine::Node* blobNode = engine::Instantiate(*engine::Template::Find("skill/Bomb"));
  blobNode->GetTransform().SetPosition({2.5f, 1.0f, 0.0f});
  auto* blob = blobNode->GetComponent<gameplay::DyeScale>();
  blob->SetTargetSize({3.0f, 3.0f, 3.0f}, 0.3f, tween::Ease::OutQuint);
  blob->Setup(1, ColorType::Blue);

  StepFrames(12);
  const std::shared_ptr<render::Texture> frame = CaptureNextFrame();
  ASSERT_NE(frame, nullptr);
  std::string error;
  const auto path = testsupport::ScreenShots::Folder() / "arena_dye.png";
  EXPECT_TRUE(render::WritePngFile(path, *frame, error)) << error;
  std::printf("picture: %s\n", path.string().c_str());

  auto centreOf = [&](engine::Vec3 world) {
    const engine::Vec3 v = camera->WorldToViewport(world);
    return frame->GetPixel(static_cast<int>(v.x * static_cast<float>(frame->Width())),
                           static_cast<int>(v.y * static_cast<float>(frame->Height())));
  };
  EXPECT_EQ(NearestTeamColour(centreOf(ballNode->GetTransform().Position())), static_cast<int>(ColorType::Pink));
  EXPECT_EQ(NearestTeamColour(centreOf(blobNode->GetTransform().Position())), static_cast<int>(ColorType::Blue));
}

}  // namespace

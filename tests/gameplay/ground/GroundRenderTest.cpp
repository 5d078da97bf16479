// The "Ground" shader through EGL: a top view of a 3 x 3 floor shows the team colours of painted cells
// and the ambient colour of the others.
#include <gtest/gtest.h>

#include "framework/ApplicationController.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/texture/Texture.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/RenderFixture.h"

namespace gameplay {
namespace {

using Property = ShaderProptiesController::ShaderProperty;

class GroundRender : public testsupport::RenderFixture {};

TEST_F(GroundRender, PaintedCellsShowTheirTeamColourAndTheOthersTheAmbientColour) {
  ASSERT_NE(UseEgl({60, 60}), nullptr);
  auto* application = engine::Node::Create("ApplicationController")->AddComponent<framework::ApplicationController>();
  application->SetEnabled(false);
  application->isInGame = true;
  auto* globals = engine::Node::Create("ShaderProptiesController")->AddComponent<ShaderProptiesController>();
  globals->Init();
  globals->SetGlobalColor(Property::_GlobalWhiteBlockAmbientColor, {0.5f, 0.5f, 0.5f, 1.0f});
  GroundBlockController* ground = test::MakeGround();
  ground->shaderProptiesController = globals;
  ground->texturePath = GroundTexturePath::Processor;
  ground->GenerateOrReset({3, 3});
  ground->DoHitGroundImpl(0, 0, 0, systems::ColorType::Yellow, systems::DyeLayer::All);
  ground->DoHitGroundImpl(2, 2, 0, systems::ColorType::Blue, systems::DyeLayer::All);
  // Looking straight down at the grid's centre (0.5, 0.5): x to the right, z up the screen.
  engine::Node* eye = engine::Node::Create("Camera");
  eye->GetTransform().SetPosition({0.5f, 10.0f, 0.5f});
  eye->GetTransform().SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
  auto* camera = eye->AddComponent<render::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(1.5f);
  camera->SetBackground({0.0f, 0.0f, 0.0f, 1.0f});
  StepFrames(3);
  const std::shared_ptr<render::Texture> frame = CaptureNextFrame();
  ASSERT_NE(frame, nullptr);
  const engine::Color yellow = frame->GetPixel(10, 10);
  const engine::Color blue = frame->GetPixel(50, 50);
  const engine::Color plain = frame->GetPixel(30, 30);
  EXPECT_GT(yellow.r, 0.5f);
  EXPECT_GT(yellow.g, 0.3f);
  EXPECT_LT(yellow.b, 0.2f);
  EXPECT_LT(blue.r, 0.2f);
  EXPECT_GT(blue.b, 0.5f);
  EXPECT_NEAR(plain.r, 0.5f, 0.02f);
  EXPECT_NEAR(plain.g, 0.5f, 0.02f);
  EXPECT_NEAR(plain.b, 0.5f, 0.02f);
}

}  // namespace
}  // namespace gameplay

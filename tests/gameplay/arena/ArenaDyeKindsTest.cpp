// The dye kinds that nothing in a match spawns yet, alone on one engine: the bullet's flight and the
// cannon's colour.
#include <gtest/gtest.h>

#include "content/arena/ArenaItemTemplates.h"
#include "gameplay/arena/dye/Canon.h"
#include "gameplay/arena/dye/DyeBullet.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Renderer.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using systems::ColorType;

class ArenaDyeKinds : public testsupport::HeadlessEngineTest {};

TEST_F(ArenaDyeKinds, ABulletFliesAlongItsForwardAxisAtItsSpeedEachPhysicsStep) {
  engine::Node* node = engine::Node::Create("Bullet");
  node->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  node->GetTransform().SetRotation(engine::Quat::Euler({0.0f, 90.0f, 0.0f}));  // forward is +x
  auto* bullet = node->AddComponent<gameplay::DyeBullet>();
  bullet->diedTimes = 0.0f;
  bullet->Setup(0, ColorType::Blue);
  StepFrames(10, 0.02);
  const engine::Vec3 at = node->GetTransform().Position();
  EXPECT_NEAR(at.x, 1.0f + 10.0f * 0.02f * 10.0f, 1e-3f);
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);
  EXPECT_NEAR(at.z, 3.0f, 1e-3f);
}

TEST_F(ArenaDyeKinds, ACannonTakesItsColoursMaterialOnEveryRenderer) {
  content::DefineArenaItemTemplates();
  engine::Node* node = engine::Instantiate(*engine::Template::Find("dye/Canon"));
  auto* canon = node->GetComponent<gameplay::Canon>();
  ASSERT_EQ(canon->renderers.size(), 2u);
  canon->Setup(1, ColorType::Green);
  for (const auto& renderer : canon->renderers) EXPECT_EQ(renderer->Material(), canon->materials[2]);
  canon->Setup(1, static_cast<ColorType>(7));
  for (const auto& renderer : canon->renderers) EXPECT_EQ(renderer->Material(), canon->materials[2]);
}

}  // namespace

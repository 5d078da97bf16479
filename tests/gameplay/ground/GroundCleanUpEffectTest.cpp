// The sweep's colour particles: which target a hue flies to, and the flight itself.
#include <gtest/gtest.h>

#include "gameplay/ground/GroundCleanUpEffect.h"
#include "gameplay/ground/GroundColorTexture.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/ParticleSystem.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using systems::ColorType;

class GroundCleanUpEffectTest : public testsupport::HeadlessEngineTest {
 protected:
  GroundCleanUpEffect* effect = engine::Node::Create("Ground")->AddComponent<GroundCleanUpEffect>();
};

TEST_F(GroundCleanUpEffectTest, AHueNearTheSeatOneColourGoesToTargetOneAndWithoutThatSeatAllGoToZero) {
  effect->InitGroundColorParticle();
  struct Case {
    int seat1;
    float hue;
    int target;
  };
  const Case cases[] = {
      {-1, 0.56666f, 0}, {-1, 0.11388f, 0},  // no seat 1: everything to [0]
      {1, 0.56666f, 1},  {1, 0.5076f, 1},   {1, 0.6256f, 1}, {1, 0.5036f, 0}, {1, 0.6296f, 0}, {1, 0.11388f, 0},
      {3, 0.90833f, 1},  {3, 0.966f, 1},    {3, 0.97f, 0},   {0, 0.0545f, 1}, {0, 0.0525f, 0},
  };
  for (const Case& c : cases) {
    effect->opponentColorTypeIndex = c.seat1;
    EXPECT_EQ(effect->TargetIndexOf(c.hue), c.target) << "seat 1 colour " << c.seat1 << ", hue " << c.hue;
  }
  EXPECT_NEAR(effect->playerColorHueAllowMinMax[0][0], 0.05388f, 1e-5);
  EXPECT_NEAR(effect->playerColorHueAllowMinMax[3][1], 0.96833f, 1e-5);
}

TEST_F(GroundCleanUpEffectTest, ParticlesFlyToTheTargetOfTheirHue) {
  auto* system = effect->GetNode().AddComponent<render::ParticleSystem>();
  system->Main().maxParticles = 8;
  system->Main().playWhenEnabled = false;
  system->Emission().rateOverTime = 0.0f;
  engine::Node* other = engine::Node::Create("Other");
  engine::Node* seat1 = engine::Node::Create("Seat1");
  other->GetTransform().SetLocalPosition({-10.0f, 0.0f, 0.0f});
  seat1->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  effect->groundColorParticleTarget = {&other->GetTransform(), &seat1->GetTransform()};
  effect->InitGroundColorParticle();
  GroundColorTexture texture;
  texture.Generate(4, 4, false, true, nullptr);
  effect->PlayGroundColorParticle(true, 4, 4, 2.0f, 2.9f, texture, ColorType::Yellow, ColorType::Blue);
  render::Particle blue, pink;
  blue.color = engine::Color(0.2f, 0.55f, 1.0f);  // hue 0.5694
  pink.color = engine::Color(1.0f, 0.3f, 0.65f);  // hue 0.9167
  blue.startColor = blue.color;
  pink.startColor = pink.color;
  blue.remainingLifetime = pink.remainingLifetime = 100.0f;
  blue.startLifetime = pink.startLifetime = 100.0f;
  const render::Particle both[] = {blue, pink};
  system->SetParticles(both, 2);
  StepFrames(60, 0.02);
  render::Particle now[2];
  ASSERT_EQ(system->GetParticles(now), 2);
  EXPECT_GT(now[0].position.x, 5.0f);
  EXPECT_LT(now[1].position.x, -5.0f);
  EXPECT_EQ(effect->aliveParticleCount, 2);
}

}  // namespace
}  // namespace gameplay

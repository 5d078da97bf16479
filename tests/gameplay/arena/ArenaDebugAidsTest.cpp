// The two debugging aids, worked by the P key: the sprite's part of the texture on a material, and
// particles pulled towards a target.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/arena/presentation/ParticleMoveTest.h"
#include "gameplay/arena/presentation/SpriteTest.h"
#include "platform/engine/input/PlatformEvent.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

class ArenaDebugAids : public testsupport::HeadlessEngineTest {
 protected:
  void PressP() {
    engine::PlatformEvent e;
    e.kind = engine::PlatformEventKind::KeyDown;
    e.key = engine::Key::P;
    Headless().Platform().Post(e);
    Step();
  }
};

TEST_F(ArenaDebugAids, SpriteTestMapsTheSpritesRectOntoTheMaterial) {
  auto texture = std::make_shared<render::Texture>(256, 128);
  texture->SetName("atlas");
  engine::Node* node = engine::Node::Create("SpriteTest");
  auto* renderer = node->AddComponent<render::MeshRenderer>();
  renderer->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Quad));
  renderer->SetMaterial(std::make_shared<render::Material>("Unlit"));
  auto* test = node->AddComponent<SpriteTest>();
  test->sprite = std::make_shared<render::Sprite>(texture, engine::Rect{64, 32, 64, 32});
  Step();
  const int mainTex = render::ShaderProperty::Id("_MainTex");
  EXPECT_NE(renderer->Material()->GetTexture(mainTex), texture);
  PressP();
  EXPECT_EQ(renderer->Material()->GetTexture(mainTex), texture);
  EXPECT_EQ(renderer->Material()->GetTextureScale(mainTex), engine::Vec2(0.25f, 0.25f));
  EXPECT_EQ(renderer->Material()->GetTextureOffset(mainTex), engine::Vec2(0.25f, 0.5f - 0.25f));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "!!!textureRect!!! spriteName：atlas, xMin：64"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "!!!rRect!!! spriteName：atlas"));
}

TEST_F(ArenaDebugAids, ParticleMoveTestPullsLiveParticlesTowardsTheTarget) {
  engine::Node* node = engine::Node::Create("ParticleMoveTest");
  auto* particles = node->AddComponent<render::ParticleSystem>();
  particles->Main().playWhenEnabled = false;
  particles->Main().startSpeed = 0.0f;
  particles->Main().startLifetime = 5.0f;
  particles->Main().simulationSpace = render::SimulationSpace::World;
  particles->Emission().rateOverTime = 0.0f;
  particles->Emission().bursts = {{0.0f, 20}};
  engine::Node* target = engine::Node::Create("Target");
  target->GetTransform().SetPosition({100, 0, 0});
  auto* test = node->AddComponent<ParticleMoveTest>();
  test->target = &target->GetTransform();
  Step();
  PressP();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Move Start"));
  StepFrames(40);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "aliveParticleCount：20"));
  std::vector<render::Particle> out(20);
  ASSERT_EQ(particles->GetParticles(out), 20);
  for (const render::Particle& p : out) EXPECT_GT(p.velocity.x, 1.0f);
}

}  // namespace
}  // namespace gameplay

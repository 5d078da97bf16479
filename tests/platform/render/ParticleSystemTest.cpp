// Particles: deterministic runs in any back end, particle access, simulation spaces, emission and the
// texture-tinted emitter.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/texture/Texture.h"
#include "tests/platform/engine/math/MathExpect.h"
#include "tests/support/RenderFixture.h"

namespace render::test {
namespace {

using engine::Color;
using engine::Vec3;

ParticleSystem* MakeSystem(const char* name = "Sparks") {
  engine::Node* node = engine::Node::Create(name);
  auto* system = node->AddComponent<ParticleSystem>();
  ParticleMain& main = system->Main();
  main.startLifetime = MinMax(0.5f, 1.5f);
  main.startSpeed = MinMax(1.0f, 3.0f);
  main.startSize = MinMax(0.1f, 0.3f);
  main.randomStartColor = true;
  main.startColor = {1, 0, 0, 1};
  main.startColorMax = {0, 0, 1, 1};
  main.gravityModifier = 0.5f;
  system->Emission().rateOverTime = 40;
  system->Emission().bursts = {{0.0f, 10}, {0.5f, 5}};
  system->OverLifetime().colorEnabled = true;
  system->OverLifetime().color = Gradient({{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}});
  system->OverLifetime().sizeEnabled = true;
  system->OverLifetime().sizeEnd = 0.0f;
  return system;
}

std::vector<Particle> ParticlesOf(const ParticleSystem& system) {
  std::vector<Particle> out(static_cast<std::size_t>(system.ParticleCount()));
  system.GetParticles(out);
  return out;
}

bool SameBits(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Particle)) == 0);
}

// Two systems made in a fresh engine, stepped 90 frames at 1/60 s.
std::vector<std::vector<Particle>> RunTwoSystems(bool gl) {
  testsupport::HeadlessEngine engine("particles");
  testsupport::EnsureRenderModules(engine.Engine());
  if (gl) {
    std::string error;
    auto device = GlDevice::CreateHeadless({64, 64}, error);
    EXPECT_NE(device, nullptr) << error;
    if (device != nullptr) RenderWorld::Of(engine.Engine()).UseDevice(std::move(device));
    engine::Node::Create("Camera")->AddComponent<Camera>()->GetTransform().SetPosition({0, 0, -10});
  }
  ParticleSystem* first = MakeSystem("First");
  ParticleSystem* second = MakeSystem("Second");
  second->Shape().type = ShapeType::Box;
  const auto before = engine.Engine().GetRandom().GetState();
  std::vector<std::vector<Particle>> states;
  for (int frame = 0; frame < 90; ++frame) {
    engine.Step(1.0 / 60.0);
    if (frame % 30 == 29) {
      states.push_back(ParticlesOf(*first));
      states.push_back(ParticlesOf(*second));
    }
  }
  const auto after = engine.Engine().GetRandom().GetState();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the world's generator was used";
  return states;
}

TEST(ParticleDeterminism, TheSameFrameTimesGiveTheSameParticlesInTwoRunsAndBothBackEnds) {
  const auto once = RunTwoSystems(false);
  const auto again = RunTwoSystems(false);
  const auto withGl = RunTwoSystems(true);
  ASSERT_EQ(once.size(), 6u);
  for (std::size_t i = 0; i < once.size(); ++i) {
    EXPECT_FALSE(once[i].empty());
    EXPECT_TRUE(SameBits(once[i], again[i])) << "state " << i;
    EXPECT_TRUE(SameBits(once[i], withGl[i])) << "state " << i;
  }
  // Each system has its own sequence: the two differ though made alike.
  EXPECT_FALSE(SameBits(once[0], once[1]));
}

class Particles : public testsupport::RenderFixture {};

TEST_F(Particles, SetThenGetRoundTrips) {
  ParticleSystem* system = MakeSystem();
  system->Main().maxParticles = 3;
  std::vector<Particle> given(5);
  for (std::size_t i = 0; i < given.size(); ++i) {
    given[i].position = Vec3(static_cast<float>(i), 1, 2);
    given[i].velocity = Vec3(0, static_cast<float>(i), 0);
    given[i].color = Color(0.1f * static_cast<float>(i), 0.2f, 0.3f, 0.4f);
    given[i].size = 0.5f + static_cast<float>(i);
    given[i].remainingLifetime = 2.0f;
    given[i].startLifetime = 3.0f;
  }
  system->SetParticles(given, 2);
  EXPECT_TRUE(SameBits(ParticlesOf(*system), std::vector<Particle>(given.begin(), given.begin() + 2)));
  system->SetParticles(given, 5);
  EXPECT_EQ(system->ParticleCount(), 3) << "clamped to the maximum count";
  std::vector<Particle> two(2);
  EXPECT_EQ(system->GetParticles(two), 2);
  EXPECT_TRUE(SameBits(two, std::vector<Particle>(given.begin(), given.begin() + 2)));
}

TEST_F(Particles, ACustomSimulationSpaceMovesParticlesWithItsNode) {
  engine::Node* space = engine::Node::Create("Space");
  ParticleSystem* custom = MakeSystem("Custom");
  ParticleSystem* world = MakeSystem("World");
  for (ParticleSystem* s : {custom, world}) {
    s->Main().startSpeed = 0.0f;
    s->Main().gravityModifier = 0.0f;
    s->Main().startLifetime = 10.0f;
  }
  custom->Main().simulationSpace = SimulationSpace::Custom;
  custom->Main().customSpace = space;
  world->Main().simulationSpace = SimulationSpace::World;
  Step();
  ASSERT_GT(custom->ParticleCount(), 0);
  auto worldPositions = [](const ParticleSystem& s) {
    std::vector<Vec3> out;
    for (const Particle& p : ParticlesOf(s)) out.push_back(s.SimulationToWorld().MultiplyPoint3x4(p.position));
    return out;
  };
  const auto customBefore = worldPositions(*custom);
  const auto worldBefore = worldPositions(*world);
  space->GetTransform().SetPosition({5, 0, 0});
  const auto customAfter = worldPositions(*custom);
  const auto worldAfter = worldPositions(*world);
  for (std::size_t i = 0; i < customBefore.size(); ++i) EXPECT_TRUE(engine::test::Near(customAfter[i], customBefore[i] + Vec3(5, 0, 0)));
  for (std::size_t i = 0; i < worldBefore.size(); ++i) EXPECT_TRUE(engine::test::Near(worldAfter[i], worldBefore[i]));
}

TEST_F(Particles, ATextureTintedCircleTakesTheTexelUnderEachParticle) {
  auto texture = std::make_shared<Texture>(2, 2);
  const Color quadrants[2][2] = {{{1, 0, 0, 1}, {0, 1, 0, 1}}, {{0, 0, 1, 1}, {1, 1, 0, 1}}};  // [y][x]
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, quadrants[y][x]);
  }
  ParticleSystem* system = MakeSystem();
  system->OverLifetime().colorEnabled = false;
  system->Main().randomStartColor = false;
  system->Main().startColor = {1, 1, 1, 0.5f};
  system->Main().startSpeed = 0.0f;
  system->Main().gravityModifier = 0.0f;
  system->Shape().type = ShapeType::Circle;
  system->Shape().radius = 2.0f;
  system->Shape().texture = texture;
  Step();
  const auto particles = ParticlesOf(*system);
  ASSERT_GE(particles.size(), 10u);
  for (const Particle& p : particles) {
    const int x = p.position.x < 0 ? 0 : 1, y = p.position.y < 0 ? 0 : 1;
    const Color expected = quadrants[y][x] * Color(1, 1, 1, 0.5f);
    EXPECT_EQ(p.color, expected) << p.position;
    EXPECT_EQ(p.position.z, 0.0f) << "a circle lies in the x-y plane";
    EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-5f);
  }
}

TEST_F(Particles, BurstsRateMaximumAndStopShapeTheCount) {
  ParticleSystem* system = MakeSystem();
  system->Main().startLifetime = 100.0f;
  system->Main().duration = 1.0f;
  system->Main().looping = false;
  system->Emission().rateOverTime = 10;
  system->Emission().bursts = {{0.0f, 7}};
  StepFrames(30, 1.0 / 60.0);  // half a second: the burst and 5 by rate
  EXPECT_EQ(system->ParticleCount(), 12);
  StepFrames(60, 1.0 / 60.0);  // past the 1 s duration: not looping, no more
  EXPECT_EQ(system->ParticleCount(), 17);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying()) << "still playing while particles live";
  system->Clear();
  Step();
  EXPECT_FALSE(system->IsPlaying());
  system->Play();
  system->Main().maxParticles = 3;
  Step();
  EXPECT_EQ(system->ParticleCount(), 3);
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  system->Main().startLifetime = 0.1f;
  StepFrames(20);
  EXPECT_EQ(system->ParticleCount(), 3) << "old particles live on after Stop";
}

TEST_F(Particles, GravityAndSizeOverLifetimeApplyAndTheyDrawAsCameraFacingQuads) {
  auto* camera = engine::Node::Create("Camera")->AddComponent<Camera>();
  camera->GetTransform().SetPosition({0, 0, -10});
  ParticleSystem* system = MakeSystem();
  system->Main().startSpeed = 0.0f;
  system->Main().gravityModifier = 1.0f;
  system->Main().startLifetime = 2.0f;
  system->Emission().rateOverTime = 0;
  system->Emission().bursts = {{0.0f, 1}};
  Step(0.1);
  Step(0.1);
  ASSERT_EQ(system->ParticleCount(), 1);
  const Particle p = ParticlesOf(*system)[0];
  EXPECT_NEAR(p.velocity.y, -0.981f, 1e-4f);
  EXPECT_NEAR(p.size, p.startSize * 0.95f, 1e-5f);  // a twentieth of its life gone, size going to 0
  ASSERT_EQ(camera->LastDrawList().items.size(), 1u);
  const DrawItem& item = camera->LastDrawList().items[0];
  EXPECT_EQ(item.material->GetShader()->Name(), "Particle");
  EXPECT_EQ(item.mesh->VertexCount(), 4u);
  for (const Vec3& n : item.mesh->Normals()) EXPECT_TRUE(engine::test::Near(n, {0, 0, -1})) << "faces the camera";
}

TEST_F(Particles, AMeshEmitterEmitsFromItsVerticesInWorldSpace) {
  auto* cube = engine::Node::Create("Cube")->AddComponent<MeshRenderer>();
  cube->SetMesh(PrimitiveMesh::Make(PrimitiveType::Cube));
  cube->GetTransform().SetPosition({10, 0, 0});
  ParticleSystem* system = MakeSystem();
  system->Main().simulationSpace = SimulationSpace::World;
  system->Main().startSpeed = 0.0f;
  system->Main().gravityModifier = 0.0f;
  system->Shape().type = ShapeType::Mesh;
  system->Shape().meshRenderer = cube;
  Step();
  ASSERT_GT(system->ParticleCount(), 0);
  for (const Particle& p : ParticlesOf(*system)) {
    EXPECT_NEAR(std::fabs(p.position.x - 10.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(p.position.y), 0.5f, 1e-5f);
  }
}

}  // namespace
}  // namespace render::test

// The arena's presentation in the "Game" scene as the program builds it: the global shader values at
// start-up and through the disco states, the world background, tempo fitting; and, on their own, the
// vertex tint and the mini-map.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "content/GameScene.h"
#include "content/RegisterContent.h"
#include "content/RegisterTypes.h"
#include "content/arena/ArenaLayers.h"
#include "content/load/ContentLoader.h"
#include "content/load/GameContent.h"
#include "framework/ApplicationController.h"
#include "gameplay/arena/presentation/AmbientController.h"
#include "gameplay/arena/presentation/BPMRatioFitter.h"
#include "gameplay/arena/presentation/MeshSetVertexColor.h"
#include "gameplay/arena/presentation/MiniMapController.h"
#include "gameplay/arena/presentation/MiniMapIcon.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/player/input/ControlMovement.h"
#include "gameplay/ground/GroundBlockController.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/ShaderGlobals.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using engine::Color;
using Property = ShaderProptiesController::ShaderProperty;

int Id(Property p) { return render::ShaderProperty::Id(ShaderProptiesController::NameOf(p)); }
float GlobalFloat(Property p) { return render::ShaderGlobals::GetFloat(Id(p)); }
Color GlobalColor(Property p) { return render::ShaderGlobals::GetColor(Id(p)); }

void ExpectColor(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-4);
  EXPECT_NEAR(a.g, b.g, 1e-4);
  EXPECT_NEAR(a.b, b.b, 1e-4);
  EXPECT_NEAR(a.a, b.a, 1e-4);
}

class ArenaPresentation : public testsupport::HeadlessEngineTest {
 protected:
  ArenaPresentation() {
    content::RegisterTypes();
    content::RegisterContent(E());
    const content::ContentLoadResult loaded = content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder());
    EXPECT_TRUE(loaded.errors.empty());
    engine::SceneManager::Load(content::kGameScene);
    Step();
    ambient = engine::FindFirstObject<AmbientController>();
  }

  framework::ApplicationController& App() { return *framework::ApplicationController::Instance(); }
  float Noise() const { return ambient->groundMaterial->GetFloat(Id(Property::_NoiseIntensity)); }
  void Seconds(double s) { StepFrames(static_cast<int>(s * 60.0 + 0.5)); }

  // The values of a match without disco.
  void ExpectNormal() {
    EXPECT_FALSE(ambient->isDisco);
    EXPECT_EQ(GlobalFloat(Property::_GlobalIsDisco), 0.0f);
    EXPECT_EQ(render::ShaderGlobals::GetTexture(Id(Property::_GlobalWorldSplashTex)), ambient->WorldSplashTex);
    EXPECT_EQ(GlobalFloat(Property::_GroundColorIntensityMuiltiplier), 1.5f);
    ExpectColor(GlobalColor(Property::_GlobalAmbientColor), Color::White());
    EXPECT_EQ(GlobalFloat(Property::_GlobalTimeSpeed), 1.0f);
    EXPECT_NEAR(Noise(), 0.014f, 1e-6);
    EXPECT_FALSE(ambient->groundEdgeLight->Enabled());
    EXPECT_EQ(ambient->GetDyeColorIntensity(), 1.5f);
  }

  AmbientController* ambient = nullptr;
};

TEST_F(ArenaPresentation, StartUpAndAMatchEndLeaveTheNormalLook) {
  ASSERT_NE(ambient, nullptr);
  ASSERT_TRUE(ambient->WorldSplashTex);
  ASSERT_FALSE(ambient->worldBGSet.empty());
  ExpectNormal();
  EXPECT_EQ(ambient->canvasGroup->Alpha(), 0.0f);
  EXPECT_EQ(ControlMovement::worldTimeScale(), 1.0f);
  // The mini-map is there but off: its camera waits, and nothing asks for a render.
  auto* map = App().GetComponentLifeCycle<MiniMapController>();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->miniMapCam->Enabled());
  ambient->StopDisco();
  Seconds(1.2);
  ExpectNormal();
  EXPECT_EQ(map->renderCount, 0);
  EXPECT_EQ(ControlMovement::worldTimeScale(), 1.0f);
}

TEST_F(ArenaPresentation, TheRevertZoneLiesUnderTheLargestArena) {
  const std::shared_ptr<const content::GameContent> loaded = content::ContentLoader::Current();
  ASSERT_TRUE(loaded);
  engine::Vec2Int largest{0, 0};
  for (const auto& mode : loaded->player.playMode) {
    largest.x = std::max(largest.x, mode.fieldRange.x);
    largest.y = std::max(largest.y, mode.fieldRange.y);
  }
  ASSERT_GT(largest.x, 0);
  std::vector<engine::Node*> zones;
  for (auto* box : engine::FindObjects<physics::BoxCollider>()) {
    if (box->GetNode().CompareTag("RevertZone")) zones.push_back(&box->GetNode());
  }
  ASSERT_EQ(zones.size(), 1u);
  const engine::Transform& t = zones[0]->GetTransform();
  EXPECT_EQ(t.Position(), engine::Vec3(0, -10, 0));
  EXPECT_EQ(zones[0]->Layer(), content::ArenaLayers::kZone);
  EXPECT_TRUE(zones[0]->GetComponent<physics::BoxCollider>()->IsTrigger());
  EXPECT_EQ(t.LossyScale().x, static_cast<float>(largest.x) + 20.0f);
  EXPECT_EQ(t.LossyScale().z, static_cast<float>(largest.y) + 20.0f);
}

TEST_F(ArenaPresentation, DiscoLightOnAndOff) {
  App().GetComponentLifeCycle<GroundBlockController>()->GenerateOrReset({30, 20});
  ambient->SwitchDiscoLight(true);
  EXPECT_TRUE(ambient->isDisco);
  EXPECT_EQ(render::ShaderGlobals::GetTexture(Id(Property::_GlobalWorldSplashTex)), ambient->WorldSplashDiscoTex);
  EXPECT_EQ(GlobalFloat(Property::_GroundColorIntensityMuiltiplier), 2.5f);
  EXPECT_EQ(GlobalFloat(Property::_GlobalIsDisco), 1.0f);
  EXPECT_EQ(Noise(), 0.0f);
  EXPECT_TRUE(ambient->groundEdgeLight->Enabled());
  EXPECT_EQ(ambient->groundEdgeLight->GetTransform().LocalScale(), engine::Vec3(30, 20, 1));
  EXPECT_TRUE(ambient->shineSpot->IsPlaying());
  EXPECT_TRUE(ambient->discoLightGround->IsPlaying());
  EXPECT_TRUE(ambient->discoLightVolume->IsPlaying());
  EXPECT_TRUE(ambient->stageDiscoEffect[0]->IsPlaying());
  // The grid's size reached the disco particles when it was built.
  EXPECT_EQ(ambient->discoLightGround->Shape().scale, engine::Vec3(30, 20, 1));
  EXPECT_EQ(ambient->GetDyeColorIntensity(), 2.5f);
  Seconds(0.6);
  EXPECT_EQ(ambient->canvasGroup->Alpha(), 1.0f);
  // The border light cycles once per half beat at the base tempo.
  EXPECT_TRUE(ambient->loopTween.IsPlaying());
  EXPECT_GT(ambient->timeSample, 0.0f);

  ambient->SwitchDiscoLight(false);
  EXPECT_FALSE(ambient->isDisco);
  EXPECT_EQ(render::ShaderGlobals::GetTexture(Id(Property::_GlobalWorldSplashTex)), ambient->WorldSplashTex);
  EXPECT_EQ(GlobalFloat(Property::_GroundColorIntensityMuiltiplier), 1.5f);
  EXPECT_EQ(GlobalFloat(Property::_GlobalIsDisco), 0.0f);
  EXPECT_NEAR(Noise(), 0.014f, 1e-6);
  EXPECT_FALSE(ambient->groundEdgeLight->Enabled());
  EXPECT_FALSE(ambient->discoLightGround->IsEmitting());
  EXPECT_FALSE(ambient->discoLightVolume->IsEmitting());
  EXPECT_FALSE(ambient->stageDiscoEffect[0]->IsEmitting());
  EXPECT_TRUE(ambient->shineSpot->IsEmitting());
  Seconds(1.1);
  EXPECT_EQ(ambient->canvasGroup->Alpha(), 0.0f);
  EXPECT_FALSE(ambient->loopTween.IsPlaying());
  EXPECT_EQ(ambient->timeSample, 0.0f);
  ExpectColor(GlobalColor(Property::_GlobalAmbientColor), Color::White());
}

TEST_F(ArenaPresentation, GoDiscoStopsWorldTimeThenSwitchesOnce) {
  int switched = 0;
  ambient->GoDisco(1.0f, [&] { ++switched; });
  EXPECT_TRUE(ambient->discoRoutine.Running());
  Seconds(0.5);
  const float halfway = ControlMovement::worldTimeScale();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  EXPECT_EQ(switched, 0);
  ExpectColor(GlobalColor(Property::_GlobalAmbientColor), ambient->ambientColor);
  float lowest = halfway;
  for (int f = 0; f < 36 && switched == 0; ++f) {
    lowest = std::min(lowest, ControlMovement::worldTimeScale());
    Step();
  }
  // Eased in: under 3% in the last frame before the switch, then back to 1.
  EXPECT_LT(lowest, 0.03f);
  EXPECT_EQ(switched, 1);
  EXPECT_TRUE(ambient->isDisco);
  EXPECT_EQ(ControlMovement::worldTimeScale(), 1.0f);
  EXPECT_FALSE(ambient->discoRoutine.Running());
  ExpectColor(GlobalColor(Property::_GlobalAmbientColor), ambient->discoAmbientColor);
  Seconds(1.0);
  EXPECT_EQ(switched, 1);
}

TEST_F(ArenaPresentation, EveryWorldBackgroundComesUpAndTheGlobalFollows) {
  ASSERT_EQ(ambient->worldBGSet.size(), 3u);
  std::set<int> chosen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    E().GetRandom().Seed(seed);
    ambient->RandomWorldBG();
    const auto& set = ambient->worldBGSet[static_cast<std::size_t>(ambient->lastWorldBG)];
    chosen.insert(ambient->lastWorldBG);
    EXPECT_EQ(ambient->worldBGMesh->Material(), set.material);
    ExpectColor(GlobalColor(Property::_GlobalWhiteBlockAmbientColor), set.ambientColor);
  }
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(ArenaPresentation, TempoFittingFollowsTheSongOnceOneStarts) {
  auto* music = App().GetAssetLifeCycle<systems::BackgroundMusicSystem>();
  ASSERT_NE(music, nullptr);
  engine::Node* node = engine::Node::Create("Fitted");
  auto* animator = node->AddComponent<ui::Animator>();
  auto* particles = node->AddComponent<render::ParticleSystem>();
  auto* byAnimator = node->AddComponent<BPMRatioFitter>();
  byAnimator->ratio = 1.5f;
  auto* byParticles = node->AddComponent<BPMRatioFitter>();
  byParticles->mode = BPMRatioFitter::Mode::Particle;
  byParticles->ratio = 0.5f;
  Step();
  music->ResetAllBpm();
  EXPECT_EQ(animator->speed, 1.0f);
  EXPECT_EQ(particles->Main().simulationSpeed, 1.0f);
  systems::BackgroundMusic song;
  song.id = "t";
  song.bpm = 120.0f;
  music->StartSong(song);
  EXPECT_EQ(animator->speed, music->CurrentBpmRatio * 1.5f);
  EXPECT_EQ(particles->Main().simulationSpeed, music->CurrentBpmRatio * 0.5f);
  EXPECT_EQ(music->CurrentBpmRatio, 1.0f);
}

class ArenaPresentationParts : public testsupport::HeadlessEngineTest {};

TEST_F(ArenaPresentationParts, NoWorldBackgroundIsLoggedAndChangesNothing) {
  ExpectError("no world background set");
  auto* ambient = engine::Node::Create("Ambient")->AddComponent<AmbientController>();
  ambient->RandomWorldBG();
  EXPECT_EQ(ambient->lastWorldBG, -1);
  EXPECT_EQ(ErrorCount("no world background set"), 1u);
}

TEST_F(ArenaPresentationParts, VertexTintAppliesOnlyAColourNotAlreadyOn) {
  struct Case {
    const char* name;
    Color colour;
    int applied;
  };
  for (const Case c : {Case{"white", Color::White(), 0}, Case{"pink", {1.0f, 0.4f, 0.7f, 1.0f}, 1}}) {
    SCOPED_TRACE(c.name);
    engine::Node* node = engine::Node::Create("Tinted");
    auto* renderer = node->AddComponent<render::MeshRenderer>();
    renderer->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Cube));
    const std::vector<engine::Color32> before = renderer->Mesh()->Colors();
    auto* tint = node->AddComponent<MeshSetVertexColor>();
    tint->vertexColor = c.colour;
    tint->isKeepUpdate = true;
    StepFrames(3);
    EXPECT_EQ(tint->appliedCount, c.applied);
    if (c.applied == 0) {
      EXPECT_EQ(renderer->Mesh()->Colors(), before);
    } else {
      ASSERT_EQ(renderer->Mesh()->Colors().size(), renderer->Mesh()->VertexCount());
      for (const engine::Color32 v : renderer->Mesh()->Colors()) EXPECT_EQ(v, engine::Color32(c.colour));
      // The shared primitive stays as it was.
      EXPECT_NE(renderer->Mesh(), render::PrimitiveMesh::Make(render::PrimitiveType::Cube));
    }
    // A new colour goes on at the next frame while kept up to date.
    tint->vertexColor = Color::Black();
    Step();
    EXPECT_EQ(tint->appliedCount, c.applied + 1);
  }
}

TEST_F(ArenaPresentationParts, MiniMapSlotsIconScaleAndRenderPace) {
  engine::Node* node = engine::Node::Create("MiniMap");
  auto* map = node->AddComponent<MiniMapController>();
  engine::Node* camNode = engine::Node::Create("MiniMapCamera");
  camNode->GetTransform().SetPosition({0, 50, 0});
  auto* cam = camNode->AddComponent<render::Camera>();
  cam->SetOrthographic(true);
  map->miniMapCam = cam;
  map->iconSize = 2.0f;
  map->zoomRatio = 3.0f;
  map->Init();
  EXPECT_FALSE(cam->Enabled());

  const auto icon = [&](float size) {
    engine::Node* n = engine::Node::Create("Icon");
    n->SetActive(false);
    auto* i = n->AddComponent<MiniMapIcon>();
    i->miniMapController = map;
    i->localIconSize = size;
    n->SetActive(true);
    return i;
  };
  MiniMapIcon* a = icon(1.0f);
  MiniMapIcon* b = icon(2.0f);
  MiniMapIcon* c = icon(1.0f);
  EXPECT_EQ(a->requestIndex, 0);
  EXPECT_EQ(b->requestIndex, 1);
  EXPECT_EQ(c->requestIndex, 2);
  // 0.1 x icon size x zoom, times the icon's own size.
  EXPECT_EQ(b->GetTransform().LocalScale(), engine::Vec3::One() * (0.1f * 2.0f * 3.0f * 2.0f));
  b->GetNode().SetActive(false);
  EXPECT_EQ(b->requestIndex, -1);
  EXPECT_FALSE(map->miniIconArray[1]);
  EXPECT_EQ(map->miniIconArray[2].Get(), c);
  MiniMapIcon* d = icon(1.0f);
  EXPECT_EQ(d->requestIndex, 1);
  EXPECT_EQ(map->miniIconArray.size(), 3u);

  // Not catching: no renders.
  StepFrames(30, 0.01);
  EXPECT_EQ(map->renderCount, 0);
  map->tmpPos = {4, 0, -6};
  map->zoomRatio = 5.0f;
  map->SwitchCatching(true);
  // 0.3 s of 0.01 s frames: one render, then at most one per 0.03 s.
  StepFrames(30, 0.01);
  EXPECT_GE(map->renderCount, 7);
  EXPECT_LE(map->renderCount, 10);
  EXPECT_EQ(cam->GetTransform().Position(), engine::Vec3(4, 50, -6));
  EXPECT_EQ(cam->OrthographicSize(), 5.0f);
  EXPECT_EQ(a->GetTransform().LocalScale(), engine::Vec3::One() * (0.1f * 2.0f * 5.0f));
  map->SwitchCatching(false);
  const int rendered = map->renderCount;
  StepFrames(30, 0.01);
  EXPECT_LE(map->renderCount, rendered + 1);
  const int settled = map->renderCount;
  StepFrames(30, 0.01);
  EXPECT_EQ(map->renderCount, settled);
}

}  // namespace
}  // namespace gameplay

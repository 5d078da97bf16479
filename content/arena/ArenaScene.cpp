#include "content/arena/ArenaScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/arena/ArenaZoneTemplates.h"
#include "content/load/ContentLoader.h"
#include "content/load/GameContent.h"
#include "content/ui/TemplateParts.h"
#include "gameplay/arena/presentation/AmbientController.h"
#include "gameplay/arena/presentation/MiniMapController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/texture/Texture.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"

namespace content {
namespace {

using gameplay::AmbientController;

// Round ink blots on a transparent field; the disco one in brighter, denser blots.
std::shared_ptr<render::Texture> SplashTexture(const std::string& name, float density, float brightness) {
  constexpr int kSize = 64;
  auto texture = std::make_shared<render::Texture>(kSize, kSize);
  texture->SetName(name);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // A fixed lattice of blots, jittered by a small integer hash.
      const int cx = (x / 16) * 16 + 8 + ((x / 16 * 7 + y / 16 * 3) % 5) - 2;
      const int cy = (y / 16) * 16 + 8 + ((x / 16 * 5 + y / 16 * 11) % 5) - 2;
      const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
      const float a = std::clamp((density * 8.0f - d) / 2.0f, 0.0f, 1.0f);
      texture->SetPixel(x, y, {brightness, brightness, brightness, a});
    }
  }
  return texture;
}

render::ParticleSystem* DiscoParticles(const char* name, engine::Node& parent, engine::Color colour, float size) {
  engine::Node* node = engine::Node::Create(name, &parent.GetTransform());
  auto* particles = node->AddComponent<render::ParticleSystem>();
  particles->Main().playWhenEnabled = false;
  particles->Main().startColor = colour;
  particles->Main().startSize = size;
  particles->Main().startSpeed = 1.0f;
  particles->Main().startLifetime = 2.0f;
  particles->Main().maxParticles = 200;
  particles->Emission().rateOverTime = 40.0f;
  particles->Shape().type = render::ShapeType::Box;
  return particles;
}

void BuildCanvas(engine::Scene& scene, AmbientController& ambient) {
  engine::Node* holder = engine::Node::Create("ArenaScreen", scene);
  engine::Node* canvasNode = engine::Node::CreateUI("ArenaCanvas", &holder->GetTransform());
  auto* canvas = canvasNode->AddComponent<ui::Canvas>();
  // Under the pages.
  canvas->overrideSorting = true;
  canvas->sortingOrder = -10;
  ui::Image* overlay = TemplateParts::Image("DiscoOverlay", *canvasNode, UiRect::Stretch(), {0.2f, 0.0f, 0.35f, 0.25f});
  overlay->raycastTarget = false;
  ambient.canvasGroup = overlay->GetNode().AddComponent<ui::CanvasGroup>();
  ui::Image* border = TemplateParts::Image("BorderLight", overlay->GetNode(), UiRect::Stretch(), engine::Color::White());
  border->raycastTarget = false;
  border->SetType(ui::ImageType::Sliced);
  ambient.borderLight = border;
  ui::Image* lines = TemplateParts::Image("SpeedLines", *canvasNode, UiRect::Stretch(), {1.0f, 1.0f, 1.0f, 0.35f});
  lines->raycastTarget = false;
  auto* linesGroup = lines->GetNode().AddComponent<ui::CanvasGroup>();
  linesGroup->SetAlpha(0.0f);
  ambient.speedLineCanvasGroup = linesGroup;
}

void BuildWorld(engine::Node& root, AmbientController& ambient) {
  // A wide floor far below the arena: what the camera sees around it.
  engine::Node* bg = engine::Node::Create("WorldBG", &root.GetTransform());
  bg->GetTransform().SetPosition({0.0f, -40.0f, 0.0f});
  bg->GetTransform().SetLocalScale({600.0f, 1.0f, 600.0f});
  auto* mesh = bg->AddComponent<render::MeshRenderer>();
  mesh->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Cube));
  mesh->SetCastShadows(false);
  mesh->SetReceiveShadows(false);
  ambient.worldBGMesh = mesh;
  struct Set {
    const char* name;
    engine::Color ground, whiteBlocks;
  };
  const Set sets[] = {
      {"WorldBG_Night", {0.10f, 0.12f, 0.30f, 1.0f}, {0.85f, 0.88f, 1.0f, 1.0f}},
      {"WorldBG_Sunset", {0.45f, 0.20f, 0.35f, 1.0f}, {1.0f, 0.90f, 0.88f, 1.0f}},
      {"WorldBG_Lagoon", {0.08f, 0.35f, 0.38f, 1.0f}, {0.88f, 1.0f, 0.96f, 1.0f}},
  };
  for (const Set& s : sets) {
    auto material = std::make_shared<render::Material>("Unlit");
    material->SetName(s.name);
    material->SetColor("_Color", s.ground);
    ambient.worldBGSet.push_back({s.whiteBlocks, material});
  }
  // Shown until the first match picks one.
  mesh->SetMaterial(ambient.worldBGSet.front().material);
  // The light around the ground in disco: a flat frame scaled to the grid.
  engine::Node* edge = engine::Node::Create("GroundEdgeLight", &root.GetTransform());
  edge->GetTransform().SetPosition({0.0f, 0.95f, 0.0f});
  edge->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* edgeMesh = edge->AddComponent<render::MeshRenderer>();
  edgeMesh->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Quad));
  auto edgeMaterial = std::make_shared<render::Material>("Transparent");
  edgeMaterial->SetColor("_Color", {1.0f, 1.0f, 1.0f, 0.25f});
  edgeMesh->SetMaterial(edgeMaterial);
  ambient.groundEdgeLight = edgeMesh;

  engine::Node* lights = engine::Node::Create("DiscoLights", &root.GetTransform());
  ambient.discoLightGround = DiscoParticles("DiscoLightGround", *lights, {1.0f, 0.4f, 0.9f, 0.8f}, 0.6f);
  ambient.discoLightVolume = DiscoParticles("DiscoLightVolume", *lights, {0.4f, 0.8f, 1.0f, 0.4f}, 2.0f);
  ambient.shineSpot = DiscoParticles("ShineSpot", *lights, {1.0f, 1.0f, 0.8f, 0.9f}, 1.2f);
  ambient.stageDiscoEffect.emplace_back(DiscoParticles("StageDisco", *lights, {0.9f, 0.9f, 0.3f, 0.7f}, 0.8f));

  ambient.colorHueGradient = render::Gradient({{0.0f, {1.0f, 0.2f, 0.2f, 1.0f}},
                                               {0.33f, {0.2f, 1.0f, 0.3f, 1.0f}},
                                               {0.66f, {0.3f, 0.4f, 1.0f, 1.0f}},
                                               {1.0f, {1.0f, 0.2f, 0.2f, 1.0f}}});
  ambient.borderLightCurve = engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 3.0f}, {1.0f, 1.0f}});
  ambient.WorldSplashTex = SplashTexture("WorldSplash", 0.6f, 0.9f);
  ambient.WorldSplashDiscoTex = SplashTexture("WorldSplashDisco", 0.9f, 1.0f);
}

engine::Vec2Int LargestArena() {
  engine::Vec2Int largest{0, 0};
  if (const std::shared_ptr<const GameContent> loaded = ContentLoader::Current()) {
    for (const auto& mode : loaded->player.playMode) {
      largest.x = std::max(largest.x, mode.fieldRange.x);
      largest.y = std::max(largest.y, mode.fieldRange.y);
    }
  }
  return largest;
}

}  // namespace

void BuildArenaNodes(engine::Scene& scene, const gameplay::GroundBlockController& ground) {
  engine::Node* node = engine::Node::Create("AmbientController", scene);
  auto* ambient = node->AddComponent<AmbientController>();
  ambient->groundMaterial = ground.combineMaterial;
  BuildCanvas(scene, *ambient);
  BuildWorld(*node, *ambient);
  // The mini-map: its camera looks straight down and renders only on demand.
  engine::Node* miniMap = engine::Node::Create("MiniMapController", scene);
  auto* map = miniMap->AddComponent<gameplay::MiniMapController>();
  engine::Node* eye = engine::Node::Create("MiniMapCamera", &miniMap->GetTransform());
  eye->GetTransform().SetPosition({0.0f, 60.0f, 0.0f});
  eye->GetTransform().SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
  auto* camera = eye->AddComponent<render::Camera>();
  camera->SetOrthographic(true);
  camera->SetEnabled(false);
  map->miniMapCam = camera;
  engine::Node* arena = engine::Node::Create("Arena", scene);
  PlaceRevertZone(arena->GetTransform(), LargestArena());
}

}  // namespace content

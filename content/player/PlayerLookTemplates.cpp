#include "content/player/PlayerLookTemplates.h"

#include <array>
#include <memory>

#include "content/arena/ArenaLayers.h"
#include "content/player/PlayerArt.h"
#include "content/player/PlayerTemplate.h"
#include "gameplay/player/look/CharacterBodyViewLinker.h"
#include "gameplay/player/look/PlayerCamera.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace content {
namespace {

using systems::ColorType;

constexpr float kFaceZ = kPlayerRadius + 0.02f;

render::MeshRenderer* MeshNode(const char* name, engine::Transform& parent, render::PrimitiveType type,
                               std::shared_ptr<render::Material> material) {
  engine::Node* node = engine::Node::Create(name, &parent);
  node->SetLayer(ArenaLayers::kPlayer);
  auto* renderer = node->AddComponent<render::MeshRenderer>();
  renderer->SetMesh(render::PrimitiveMesh::Make(type));
  renderer->SetMaterial(std::move(material));
  return renderer;
}

// A face quad in front of the body, facing the way the player runs (+z).
render::MeshRenderer* FaceQuad(const char* name, engine::Transform& parent, float height, float size) {
  auto material = std::make_shared<render::Material>("Transparent");
  material->SetName(name);
  render::MeshRenderer* quad = MeshNode(name, parent, render::PrimitiveType::Quad, std::move(material));
  engine::Transform& t = quad->GetTransform();
  t.SetLocalPosition({0.0f, height, kFaceZ});
  t.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  t.SetLocalScale({size, size, 1.0f});
  return quad;
}

// The body's meshes sit on the players' layer, the only one the portrait cameras draw.
void BuildBody(engine::Node& root) {
  root.SetLayer(ArenaLayers::kPlayer);
  engine::Transform& at = root.GetTransform();
  auto* linker = root.AddComponent<gameplay::CharacterBodyViewLinker>();
  const std::array<std::pair<ColorType, engine::Ref<render::MeshRenderer>*>, 5> bodies = {{
      {ColorType::Yellow, &linker->yellowMesh},
      {ColorType::Blue, &linker->blueMesh},
      {ColorType::Green, &linker->greenMesh},
      {ColorType::Pink, &linker->pinkMesh},
      {ColorType::Purple, &linker->purpleMesh},
  }};
  static constexpr std::array<const char*, 5> kNames = {"Body_Yellow", "Body_Blue", "Body_Green", "Body_Pink",
                                                         "Body_Purple"};
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    auto material = std::make_shared<render::Material>("Lit");
    material->SetName(kNames[i]);
    material->SetColor(PlayerArt::TeamColour(bodies[i].first));
    render::MeshRenderer* body = MeshNode(kNames[i], at, render::PrimitiveType::Capsule, std::move(material));
    // The unit capsule (2 high, 1 wide) scaled to the player's collider.
    body->GetTransform().SetLocalPosition({0.0f, kPlayerHeight * 0.5f, 0.0f});
    body->GetTransform().SetLocalScale({2.0f * kPlayerRadius, kPlayerHeight * 0.5f, 2.0f * kPlayerRadius});
    body->GetNode().SetActive(false);
    *bodies[i].second = engine::Ref<render::MeshRenderer>(body);
  }
  linker->eyesMesh = engine::Ref<render::MeshRenderer>(FaceQuad("Eyes", at, 1.02f, 0.62f));
  linker->mouthMesh = engine::Ref<render::MeshRenderer>(FaceQuad("Mouth", at, 0.62f, 0.5f));
}

void BuildPortrait(engine::Node& root) {
  auto* camera = root.AddComponent<render::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(gameplay::PlayerCamera::kSize);
  // The camera sits 2 units above the player: a near plane behind it keeps the whole body in view.
  camera->SetNearClip(-10.0f);
  camera->SetFarClip(20.0f);
  camera->SetBackground({0.0f, 0.0f, 0.0f, 0.0f});
  // Before its seat gives it a texture it would draw on the screen: under the arena camera, then.
  camera->SetDepth(-10.0f);
  // Only the players' bodies: a portrait shows its character alone, and skips the arena's renderers.
  camera->SetCullingMask(1u << ArenaLayers::kPlayer);
  root.GetTransform().SetEulerAngles({25.0f, 180.0f, 0.0f});
  // Its PlayerCamera switches it on where there is a GPU to film with.
  camera->SetEnabled(false);
  auto* portrait = root.AddComponent<gameplay::PlayerCamera>();
  portrait->camera = engine::Ref<render::Camera>(camera);
}

}  // namespace

void PlayerLookTemplates::Define() {
  PlayerArt::Register();
  Body();
  Portrait();
}

engine::Template& PlayerLookTemplates::Body() {
  if (engine::Template* existing = engine::Template::Find(kBodyC00Template)) return *existing;
  return *engine::Template::Define(kBodyC00Template, BuildBody);
}

engine::Template& PlayerLookTemplates::Portrait() {
  if (engine::Template* existing = engine::Template::Find(kPortraitTemplate)) return *existing;
  return *engine::Template::Define(kPortraitTemplate, BuildPortrait);
}

}  // namespace content

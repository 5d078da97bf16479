#include "content/player/PlayerTemplate.h"

#include "content/arena/ArenaSpawnIds.h"
#include "content/load/ContentRefs.h"
#include "content/player/PlayerArt.h"
#include "content/player/PlayerLabels.h"
#include "content/player/PlayerLookTemplates.h"
#include "content/player/PlayerSounds.h"
#include "framework/ApplicationAutoInjecter.h"
#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/look/EffectSleep.h"
#include "gameplay/player/look/PlayerShadow.h"
#include "gameplay/player/look/PlayerSkin.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/ui/graphic/SpriteAsset.h"

namespace content {
namespace {

std::shared_ptr<render::Sprite> SpriteNamed(const std::string& name) {
  auto* asset = engine::AssetRegistry::Load<ui::SpriteAsset>(ContentRefs::SpriteKey(name));
  return asset != nullptr ? asset->sprite : nullptr;
}

render::MeshRenderer* Mesh(engine::Node& node, render::PrimitiveType type, const char* shader, engine::Color colour) {
  auto material = std::make_shared<render::Material>(shader);
  material->SetColor(colour);
  auto* renderer = node.AddComponent<render::MeshRenderer>();
  renderer->SetMesh(render::PrimitiveMesh::Make(type));
  renderer->SetMaterial(std::move(material));
  return renderer;
}

// The look's nodes: the body's root, the shadow on the floor, the effect roots, the mini-map icon, and
// the meshes of the bubble and the crown.
void AddLook(engine::Node& root, gameplay::PlayerController& player) {
  engine::Transform& at = root.GetTransform();
  auto* skin = root.AddComponent<gameplay::PlayerSkin>();
  player.playerSkin = engine::Ref<gameplay::PlayerSkin>(skin);
  skin->characterViewRoot = player.characterViewRoot;

  engine::Node* shadow = engine::Node::Create("shadow", &at);
  auto* blob = shadow->AddComponent<render::SpriteRenderer>();
  blob->SetSprite(SpriteNamed(PlayerArt::kShadowSprite));
  blob->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  shadow->GetTransform().SetLocalScale({1.6f, 1.6f, 1.0f});
  auto* follow = shadow->AddComponent<gameplay::PlayerShadow>();
  follow->sprite = engine::Ref<render::SpriteRenderer>(blob);
  follow->fadeHeightMinMax = {0.5f, 5.0f};
  skin->shadowObject = engine::Ref<engine::Node>(shadow);

  engine::Node* effects = engine::Node::Create("effectRoot", &player.colorEffectRoot->GetTransform());
  skin->effectRoot = engine::Ref<engine::Transform>(&effects->GetTransform());
  engine::Node* shared = engine::Node::Create("sharedEffectRoot", &at);
  skin->sharedEffectRoot = engine::Ref<engine::Transform>(&shared->GetTransform());

  // Seen only by a camera of its own layer, from above; the arena's floor hides it from the others.
  engine::Node* icon = engine::Node::Create("miniMapIcon", &at);
  icon->SetLayer(kMiniMapLayer);
  icon->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  icon->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  icon->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
  skin->miniMapIcon = engine::Ref<render::SpriteRenderer>(icon->AddComponent<render::SpriteRenderer>());

  engine::Node* bubble = engine::Node::Create("bubbleMesh", &player.bubbleEffect->GetTransform());
  Mesh(*bubble, render::PrimitiveType::Sphere, "Transparent", {0.7f, 0.9f, 1.0f, 0.35f});
  bubble->GetTransform().SetLocalPosition({0.0f, kPlayerHeight * 0.5f, 0.0f});
  bubble->GetTransform().SetLocalScale(engine::Vec3::One() * 2.4f);

  engine::Node* crown = engine::Node::Create("crownMesh", &player.crown->GetTransform());
  Mesh(*crown, render::PrimitiveType::Cylinder, "Lit", {1.0f, 0.8f, 0.1f, 1.0f});
  crown->GetTransform().SetLocalPosition({0.0f, kPlayerHeight + 0.35f, 0.0f});
  crown->GetTransform().SetLocalScale({0.6f, 0.15f, 0.6f});
}

struct Burst {
  const char* name;
  float lifetime;
  float speed;
  float size;
  engine::Color colour;
  bool looping;
  float rate;  // per second while looping
  int burst;   // at the start otherwise
};

// Idle effects sleep (their node off) until they play: a player carries many, and plays few at a time.
render::ParticleSystem* Particles(engine::Transform& parent, const Burst& b, bool sleeps = true) {
  engine::Node* node = engine::Node::Create(b.name, &parent);
  if (sleeps) {
    node->AddComponent<gameplay::EffectSleep>();
    node->SetActive(false);
  }
  node->GetTransform().SetLocalPosition({0.0f, kPlayerHeight * 0.5f, 0.0f});
  auto* particles = node->AddComponent<render::ParticleSystem>();
  render::ParticleMain& main = particles->Main();
  main.duration = b.looping ? 1.0f : b.lifetime;
  main.looping = b.looping;
  main.startLifetime = b.lifetime;
  main.startSpeed = b.speed;
  main.startSize = b.size;
  main.startColor = b.colour;
  main.simulationSpace = render::SimulationSpace::World;
  main.maxParticles = 200;
  main.playWhenEnabled = false;
  particles->Emission().rateOverTime = b.looping ? b.rate : 0.0f;
  if (b.burst > 0) particles->Emission().bursts = {{0.0f, b.burst}};
  particles->Shape().radius = 0.9f;
  return particles;
}

// What the player plays: its four clips, the bubble's burst, the giant's sparkles and the burst off its
// body's mesh.
void AddEffects(engine::Node& root, gameplay::PlayerController& player) {
  engine::Transform& at = root.GetTransform();
  player.jumpSound = engine::Ref<audio::AudioClip>(PlayerSounds::Get(PlayerSounds::kJump));
  player.flyOutSound = engine::Ref<audio::AudioClip>(PlayerSounds::Get(PlayerSounds::kFlyOut));
  player.giantSfx = engine::Ref<audio::AudioClip>(PlayerSounds::Get(PlayerSounds::kGiant));
  player.giantEndSfx = engine::Ref<audio::AudioClip>(PlayerSounds::Get(PlayerSounds::kGiantEnd));
  player.bubbleBreakEffect = engine::Ref<render::ParticleSystem>(
      Particles(at, {"bubbleBreakEffect", 0.4f, 4.0f, 0.2f, {0.75f, 0.92f, 1.0f, 0.8f}, false, 0.0f, 24}));
  player.giantSparkleParticle = engine::Ref<render::ParticleSystem>(
      Particles(at, {"giantSparkleParticle", 0.8f, 1.0f, 0.15f, {1.0f, 0.95f, 0.6f, 1.0f}, true, 30.0f, 0}));
  render::ParticleSystem* scaleUp =
      Particles(at, {"giantScaleUpParticle", 0.6f, 2.0f, 0.25f, engine::Color::White(), false, 0.0f, 60});
  // Emits from the body's mesh, which the giant routine hands it.
  scaleUp->Shape().type = render::ShapeType::Mesh;
  player.giantScaleUpParticle = engine::Ref<render::ParticleSystem>(scaleUp);

  // The knock-out's trail in the player's colour.
  engine::Node* fly = engine::Node::Create("flyEffect", &at);
  fly->AddComponent<gameplay::EffectSleep>();
  fly->SetActive(false);
  auto* picker = fly->AddComponent<gameplay::ColorObjectPicker>();
  static constexpr const char* kTrails[] = {"flyEffect_Yellow", "flyEffect_Blue", "flyEffect_Green", "flyEffect_Pink",
                                            "flyEffect_Purple"};
  for (int c = 0; c < gameplay::ColorObjectPicker::colorCount; ++c) {
    const engine::Color colour = PlayerArt::TeamColour(static_cast<systems::ColorType>(c));
    picker->particle[static_cast<std::size_t>(c)] = engine::Ref<render::ParticleSystem>(
        Particles(fly->GetTransform(), {kTrails[c], 0.7f, 0.5f, 0.45f, colour, true, 40.0f, 0}, false));
    picker->colors[static_cast<std::size_t>(c)] = colour;
  }
  player.flyEffectColorPicker = engine::Ref<gameplay::ColorObjectPicker>(picker);
}

}  // namespace

engine::Template& DefinePlayerTemplate() {
  if (engine::Template* existing = engine::Template::Find(kPlayerTemplate)) return *existing;
  PlayerLookTemplates::Define();
  return *engine::Template::Define(kPlayerTemplate, [](engine::Node& root) {
    root.SetTag("Player");
    root.SetLayer(gameplay::PlayerController::kLayerColoured);
    root.AddComponent<net::NetIdentity>()->assetId = ArenaSpawnIds::kPlayer;
    auto* body = root.AddComponent<physics::RigidBody>();
    body->SetIsKinematic(true);
    body->SetMass(1.0f);
    body->SetLockRotation({true, true, true});
    body->SetContinuousCollision(true);
    auto* capsule = root.AddComponent<physics::CapsuleCollider>();
    capsule->SetRadius(kPlayerRadius);
    capsule->SetHeight(kPlayerHeight);
    capsule->SetCenter({0.0f, kPlayerHeight * 0.5f, 0.0f});
    auto* player = root.AddComponent<gameplay::PlayerController>();
    player->mode = physics::ForceMode::VelocityChange;
    player->moveSpeed = 16.0f;
    player->discalSpeed = 3.0f;
    player->lookUpThreshHold = {5.0f, 40.0f};
    player->speedLineRange = {5.0f, 50.0f};
    root.AddComponent<net::PositionSync>();
    // Hands the zones the player's trigger contacts.
    root.AddComponent<gameplay::TriggerSender>();
    const auto child = [&root](const char* name, bool active) {
      engine::Node* node = engine::Node::Create(name, &root.GetTransform());
      node->SetActive(active);
      return engine::Ref<engine::Node>(node);
    };
    player->bubbleEffect = child("bubbleEffect", false);
    player->colorEffectRoot = child("colorEffectRoot", true);
    player->playerInfo = child("playerInfo", false);
    player->youHint = child("youHint", false);
    player->crown = child("crown", false);
    // Players push each other only through these spheres, whose layer meets only itself.
    engine::Ref<engine::Node> trigger = child("PlayerTrigger", true);
    trigger->SetTag("Player");
    trigger->SetLayer(kPlayerTriggerLayer);
    auto* sphere = trigger->AddComponent<physics::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(kPlayerTriggerRadius);
    sphere->SetCenter({0.0f, kPlayerHeight * 0.5f, 0.0f});
    engine::Ref<engine::Node> view = child("characterViewRoot", true);
    player->characterViewRoot = engine::Ref<engine::Transform>(&view->GetTransform());
    AddLook(root, *player);
    AddEffects(root, *player);
    PlayerLabels::Add(root, *player);
    // Last, so that every behaviour above exists when it injects at creation.
    root.AddComponent<framework::ApplicationAutoInjecter>();
  });
}

}  // namespace content

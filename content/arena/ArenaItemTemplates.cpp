#include "content/arena/ArenaItemTemplates.h"

#include <array>
#include <memory>

#include "content/arena/ArenaColors.h"
#include "content/arena/ArenaLayers.h"
#include "content/arena/ArenaSounds.h"
#include "content/arena/ArenaSpawnIds.h"
#include "content/arena/ArenaTemplateChecks.h"
#include "gameplay/arena/ArenaObjectSync.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/dye/Canon.h"
#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "gameplay/arena/dye/DyeBall_Scaled.h"
#include "gameplay/arena/dye/DyeHitPlayer.h"
#include "gameplay/arena/dye/DyeMoven.h"
#include "gameplay/arena/dye/DyeScale.h"
#include "gameplay/arena/dye/DyeShoot.h"
#include "gameplay/arena/items/BallObject.h"
#include "gameplay/arena/items/BombObject.h"
#include "gameplay/arena/items/BonusObjectTimerTrigger.h"
#include "gameplay/arena/items/CanonObject.h"
#include "gameplay/arena/items/CoinObject.h"
#include "gameplay/arena/items/FoodObject.h"
#include "gameplay/arena/items/GiantObject.h"
#include "gameplay/arena/items/KeyObject.h"
#include "gameplay/arena/items/ShootingObject.h"
#include "gameplay/arena/items/StraightObject.h"
#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/indicator/IndicatorTarget.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/text/Label.h"

namespace content {
namespace {

using systems::ColorType;

constexpr std::array<const char*, 5> kColourNames = {"Yellow", "Blue", "Green", "Pink", "Purple"};
std::shared_ptr<render::Material> ColourMaterial(engine::Color c) {
  auto material = std::make_shared<render::Material>("Lit");
  material->SetColor("_Color", c);
  return material;
}

std::shared_ptr<render::Sprite> ColourSprite(engine::Color c) {
  auto texture = std::make_shared<render::Texture>(8, 8);
  texture->Fill(c);
  return std::make_shared<render::Sprite>(texture, engine::Rect{}, engine::Vec2{0.5f, 0.5f}, 8.0f);
}

// A short decaying tone: the pick-up and hit sounds.
audio::AudioClip* Blip(const std::string& name, float frequency) {
  return ArenaTone(name, frequency, frequency, 0.125f);
}

engine::Node* Child(engine::Node& root, const std::string& name) {
  return engine::Node::Create(name, &root.GetTransform());
}

render::MeshRenderer* Shape(engine::Node& node, render::PrimitiveType type, engine::Color c) {
  auto* renderer = node.AddComponent<render::MeshRenderer>();
  renderer->SetMesh(render::PrimitiveMesh::Make(type));
  renderer->SetMaterial(ColourMaterial(c));
  return renderer;
}

// Grown by its own tweens from (almost) nothing.
void Hidden(engine::Node& root) {
  constexpr float s = gameplay::DyeObject::kSpawnScale;
  root.GetTransform().SetLocalScale({s, s, s});
}

// A pooled networked root: its id, the view sync and, unless it moves by physics, a kinematic body.
void Networked(engine::Node& root, std::uint32_t assetId, int layer, bool kinematic = true) {
  root.SetLayer(layer);
  root.AddComponent<physics::RigidBody>()->SetIsKinematic(kinematic);
  root.AddComponent<net::NetIdentity>()->assetId = assetId;
  root.AddComponent<gameplay::ArenaObjectSync>();
}

physics::SphereCollider* Sphere(engine::Node& node, float radius, bool trigger, engine::Vec3 centre = {}) {
  auto* sphere = node.AddComponent<physics::SphereCollider>();
  sphere->SetIsTrigger(trigger);
  sphere->SetRadius(radius);
  sphere->SetCenter(centre);
  return sphere;
}

// A burst is a slow cloud around the object (it grows with it); a trail a light stream.
render::ParticleSystem* Particles(engine::Node& node, engine::Color c, bool burst) {
  auto* p = node.AddComponent<render::ParticleSystem>();
  render::ParticleMain& main = p->Main();
  main.looping = !burst;
  main.duration = burst ? 0.5f : 1.0f;
  main.startLifetime = burst ? 0.8f : 0.4f;
  main.startSpeed = burst ? 1.0f : 0.5f;
  main.startSize = burst ? 0.9f : 0.4f;
  main.startColor = c;
  main.playWhenEnabled = false;
  main.maxParticles = 64;
  if (burst) {
    p->Emission().rateOverTime = 0.0f;
    p->Emission().bursts = {{0.0f, 30}};
  } else {
    p->Emission().rateOverTime = 30.0f;
  }
  p->Shape().radius = 0.5f;
  return p;
}

// A picker with a particle effect per colour (bursts or trails) and the colours' values.
gameplay::ColorObjectPicker* EffectPicker(engine::Node& root, bool bursts) {
  auto* picker = root.AddComponent<gameplay::ColorObjectPicker>();
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    engine::Node* effect = Child(root, std::string(bursts ? "Burst" : "Trail") + "/" + kColourNames[i]);
    picker->particle[i] = Particles(*effect, TeamColor(static_cast<int>(i)), bursts);
    picker->colors[i] = TeamColor(static_cast<int>(i));
  }
  return picker;
}

// The dye balls' picker: a material and a sprite per colour, white for none.
gameplay::ColorObjectPicker* LookPicker(engine::Node& root) {
  auto* picker = root.AddComponent<gameplay::ColorObjectPicker>();
  picker->materialNoColor = ColourMaterial(engine::Color::White());
  picker->spriteNoColor = ColourSprite(engine::Color::White());
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    picker->material[i] = ColourMaterial(TeamColor(static_cast<int>(i)));
    picker->sprite[i] = ColourSprite(TeamColor(static_cast<int>(i)));
    picker->colors[i] = TeamColor(static_cast<int>(i));
  }
  return picker;
}

void BuildBomb(engine::Node& root) {
  Networked(root, ArenaSpawnIds::kBomb, ArenaLayers::kDyeObject);
  Hidden(root);
  Sphere(root, 0.5f, true);
  auto* blob = root.AddComponent<gameplay::DyeScale>();
  blob->duration = 0.3f;
  blob->ease = tween::Ease::OutQuint;
  blob->diedTimes = 0.0f;  // the end of its growth ends it
  blob->colorPicker = EffectPicker(root, true);
  root.AddComponent<gameplay::DyeHitPlayer>();
}

void BuildShoot(engine::Node& root) {
  Networked(root, ArenaSpawnIds::kShoot, ArenaLayers::kDyeObject);
  Hidden(root);
  Sphere(root, 0.5f, true);
  auto* shot = root.AddComponent<gameplay::DyeShoot>();
  shot->colorPicker = EffectPicker(root, false);
  root.AddComponent<gameplay::DyeHitPlayer>();
}

void BuildStraight(engine::Node& root) {
  Networked(root, ArenaSpawnIds::kStraight, ArenaLayers::kDyeObject);
  Hidden(root);
  Sphere(root, 0.5f, true);
  auto* moven = root.AddComponent<gameplay::DyeMoven>();
  moven->diedTimes = 2.5f;  // one beat's travel, one beat's growth, a moment to be seen
  moven->colorPicker = EffectPicker(root, true);
}

void BuildCanon(engine::Node& root) {
  Networked(root, ArenaSpawnIds::kCanon, ArenaLayers::kDyeObject);
  auto* box = root.AddComponent<physics::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.0f, 1.0f, 1.0f});
  auto* canon = root.AddComponent<gameplay::Canon>();
  canon->diedTimes = 10.0f;
  engine::Node* base = Child(root, "Base");
  base->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  engine::Node* barrel = Child(root, "Barrel");
  barrel->GetTransform().SetLocalPosition({0.0f, 0.9f, 0.5f});
  barrel->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  barrel->GetTransform().SetLocalScale({0.4f, 0.5f, 0.4f});
  canon->renderers = {Shape(*base, render::PrimitiveType::Cube, engine::Color::White()),
                      Shape(*barrel, render::PrimitiveType::Cylinder, engine::Color::White())};
  engine::Node* muzzle = Child(root, "ShootPosition");
  muzzle->GetTransform().SetLocalPosition({0.0f, 0.9f, 1.0f});
  canon->shootPosition = &muzzle->GetTransform();
  for (std::size_t i = 0; i < kColourNames.size(); ++i)
    canon->materials[i] = ColourMaterial(TeamColor(static_cast<int>(i)));
}

template <class Ball>
void BuildBall(engine::Node& root, std::uint32_t assetId, float scale) {
  Networked(root, assetId, ArenaLayers::kDyeObject, false);
  root.GetComponent<physics::RigidBody>()->SetMass(0.5f);
  root.GetTransform().SetLocalScale({scale, scale, scale});
  Sphere(root, 0.5f, false);
  root.AddComponent<net::PositionSync>();
  auto* ball = root.AddComponent<Ball>();
  ball->colorPicker = LookPicker(root);
  ball->hitSfx = Blip("sfx/BallHit", 330.0f);
  engine::Node* mesh = Child(root, "Mesh");
  ball->meshRenderer = Shape(*mesh, render::PrimitiveType::Sphere, engine::Color::White());
  engine::Node* icon = Child(root, "Icon");
  icon->GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
  ball->iconRenderer = icon->AddComponent<render::SpriteRenderer>();
  ball->indicatorIcon = root.AddComponent<indicator::IndicatorTarget>();
}

// An item: a trigger on the Item layer tagged for the players, a small shape and its clip.
template <class Kind>
Kind* Item(engine::Node& root, std::uint32_t assetId, const char* tag, render::PrimitiveType shape, engine::Color c,
           float pitch) {
  Networked(root, assetId, ArenaLayers::kItem);
  root.SetTag(tag);
  Sphere(root, 0.5f, true, {0.0f, 0.5f, 0.0f});
  auto* kind = root.AddComponent<Kind>();
  kind->sfx = Blip(std::string("sfx/") + root.Name(), pitch);
  engine::Node* view = Child(root, "View");
  view->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  view->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
  Shape(*view, shape, c);
  return kind;
}

void BuildTimeBomb(engine::Node& root) {
  Networked(root, ArenaSpawnIds::kTimeBomb, ArenaLayers::kItem);
  auto* bomb = root.AddComponent<gameplay::BombObject>();
  bomb->template_ = engine::Template::Find("skill/Bomb");
  engine::Node* view = Child(root, "View");
  view->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
  Shape(*view, render::PrimitiveType::Sphere, {0.15f, 0.15f, 0.15f, 1.0f});
  auto* timer = root.AddComponent<gameplay::BonusObjectTimerTrigger>();
  timer->bonusObject = bomb;
  engine::Node* canvas = engine::Node::CreateUI("Timer", &root.GetTransform());
  canvas->GetRectTransform()->SetSizeDelta({200.0f, 200.0f});
  canvas->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  canvas->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
  canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  engine::Node* number = engine::Node::CreateUI("Number", &canvas->GetTransform());
  number->GetRectTransform()->SetSizeDelta({200.0f, 200.0f});
  auto* label = number->AddComponent<ui::Label>();
  label->SetFontSize(120.0f);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  timer->worldText = label;
}

void BuildEnergy(engine::Node& root) { BuildEnergyItem(root); }

void BuildCoin(engine::Node& root) {
  Item<gameplay::CoinObject>(root, ArenaSpawnIds::kCoin, gameplay::TagDefine::bonusPointTag,
                             render::PrimitiveType::Cylinder, {1.0f, 0.8f, 0.1f, 1.0f}, 1320.0f);
}
void BuildKey(engine::Node& root) {
  Item<gameplay::KeyObject>(root, ArenaSpawnIds::kKey, gameplay::TagDefine::bonusPointTag,
                            render::PrimitiveType::Capsule, {0.9f, 0.7f, 0.2f, 1.0f}, 990.0f);
}
void BuildGiant(engine::Node& root) {
  Item<gameplay::GiantObject>(root, ArenaSpawnIds::kGiant, gameplay::TagDefine::bonusPointTag,
                              render::PrimitiveType::Cube, {1.0f, 0.4f, 0.2f, 1.0f}, 220.0f);
}
void BuildShooting(engine::Node& root) {
  Item<gameplay::ShootingObject>(root, ArenaSpawnIds::kShooting, gameplay::TagDefine::bonusPointTag,
                                 render::PrimitiveType::Capsule, {0.3f, 0.9f, 1.0f, 1.0f}, 660.0f);
}
void BuildBombItem(engine::Node& root) {
  auto* bomb = Item<gameplay::BombObject>(root, ArenaSpawnIds::kBombItem, gameplay::TagDefine::bonusPointTag,
                                          render::PrimitiveType::Sphere, {0.15f, 0.15f, 0.15f, 1.0f}, 180.0f);
  bomb->template_ = engine::Template::Find("skill/Bomb");
}
void BuildBallItem(engine::Node& root) {
  auto* ball = Item<gameplay::BallObject>(root, ArenaSpawnIds::kBallItem, gameplay::TagDefine::bonusPointTag,
                                          render::PrimitiveType::Sphere, {0.9f, 0.9f, 0.9f, 1.0f}, 440.0f);
  ball->ballTemplate = engine::Template::Find("dye/Ball");
}
void BuildStraightItem(engine::Node& root) {
  auto* straight =
      Item<gameplay::StraightObject>(root, ArenaSpawnIds::kStraightItem, gameplay::TagDefine::bonusPointTag,
                                     render::PrimitiveType::Cube, {0.6f, 1.0f, 0.4f, 1.0f}, 550.0f);
  straight->template_ = engine::Template::Find("dye/Straight");
}
void BuildCanonItem(engine::Node& root) {
  auto* canon = Item<gameplay::CanonObject>(root, ArenaSpawnIds::kCanonItem, gameplay::TagDefine::bonusPointTag,
                                            render::PrimitiveType::Cylinder, {0.5f, 0.5f, 0.6f, 1.0f}, 150.0f);
  canon->canonTemplate = engine::Template::Find("dye/Canon");
}

struct Entry {
  const char* name;
  void (*build)(engine::Node&);
};

// Dye objects first: the items point at them.
constexpr Entry kTemplates[] = {
    {"skill/Bomb", BuildBomb},
    {"skill/Shoot", BuildShoot},
    {"dye/Ball", [](engine::Node& r) { BuildBall<gameplay::DyeBall>(r, ArenaSpawnIds::kBall, 2.0f); }},
    {"dye/BallScaled",
     [](engine::Node& r) { BuildBall<gameplay::DyeBall_Scaled>(r, ArenaSpawnIds::kBallScaled, 2.0f); }},
    {"dye/Straight", BuildStraight},
    {"dye/Canon", BuildCanon},
    {"skill/TimeBomb", BuildTimeBomb},
    {"item/Energy", BuildEnergy},
    {"item/Coin", BuildCoin},
    {"item/Key", BuildKey},
    {"item/Giant", BuildGiant},
    {"item/Shooting", BuildShooting},
    {"item/Bomb", BuildBombItem},
    {"item/Ball", BuildBallItem},
    {"item/Straight", BuildStraightItem},
    {"item/Canon", BuildCanonItem},
};

}  // namespace

void BuildEnergyItem(engine::Node& root) {
  Item<gameplay::FoodObject>(root, ArenaSpawnIds::kEnergy, gameplay::TagDefine::Food, render::PrimitiveType::Sphere,
                             {0.3f, 1.0f, 0.5f, 1.0f}, 880.0f);
}

void DefineArenaItemTemplates() {
  for (const Entry& e : kTemplates) {
    if (engine::Template::Find(e.name) == nullptr) engine::Template::Define(e.name, e.build);
  }
}

std::vector<std::string> ArenaItemTemplateNames() {
  std::vector<std::string> names;
  for (const Entry& e : kTemplates) names.emplace_back(e.name);
  return names;
}

std::string CheckItemTemplate(const engine::Template& t) {
  const engine::Node& root = t.Root();
  const std::string name = "template:" + root.Name();
  auto* timer = root.GetComponent<gameplay::BonusObjectTimerTrigger>();
  if (timer != nullptr && root.GetComponent<gameplay::BombObject>() == nullptr) {
    return name + " has a BonusObjectTimerTrigger without a BombObject";
  }
  auto missing = [&](const char* kind, const engine::Ref<engine::Template>& ref) {
    return ref.Get() == nullptr ? name + " has a " + kind + " without its template" : std::string();
  };
  if (auto* k = root.GetComponent<gameplay::BombObject>()) return missing("BombObject", k->template_);
  if (auto* k = root.GetComponent<gameplay::StraightObject>()) return missing("StraightObject", k->template_);
  if (auto* k = root.GetComponent<gameplay::BallObject>()) return missing("BallObject", k->ballTemplate);
  if (auto* k = root.GetComponent<gameplay::CanonObject>()) return missing("CanonObject", k->canonTemplate);
  return {};
}

std::string CheckTriggerables(const engine::Template& t) {
  const std::string lone = ArenaTemplateChecks::TriggerableWithoutZone(t);
  if (lone.empty()) return {};
  return "template:" + t.Root().Name() + ": the \"Triggerable\" collider at " + lone + " has no TriggerableBase";
}

std::vector<std::string> CheckArenaTemplates() {
  std::vector<std::string> names = ArenaItemTemplateNames();
  for (const char* other : {"ground/Wall", "zone/BouncePad", "zone/Bumper", "zone/ForceZone", "zone/JumpPad",
                            "zone/RevertZone", "stamper/Stamper"}) {
    names.emplace_back(other);
  }
  std::vector<std::string> problems;
  for (const std::string& name : names) {
    const engine::Template* t = engine::Template::Find(name);
    if (t == nullptr) continue;
    for (const std::string& problem : {CheckItemTemplate(*t), CheckTriggerables(*t)}) {
      if (!problem.empty()) problems.push_back(problem);
    }
  }
  return problems;
}

}  // namespace content

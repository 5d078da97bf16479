#include "content/arena/ArenaEffects.h"

#include <array>
#include <string>

#include "content/arena/ArenaColors.h"
#include "gameplay/arena/presentation/ParticleManager.h"
#include "gameplay/arena/presentation/PooledTextEffect.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextAnchor.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/EnumNames.h"
#include "systems/enums/ParticleType.h"

namespace content {
namespace {

constexpr std::array<const char*, 5> kColourNames = {"Yellow", "Blue", "Green", "Pink", "Purple"};
constexpr std::array<const char*, 3> kWords = {"Splash", "Pow", "Ouch"};
constexpr float kInkDuration = 1.0f;
constexpr float kFakeDyeBallDuration = 1.0f;
constexpr float kPlayerDiedDuration = 2.0f;

std::string InkName(int colour) { return std::string("effect/InkExplosion_") + kColourNames[static_cast<std::size_t>(colour)]; }

struct Burst {
  engine::Color colour;
  int count;
  float speed;
  float size;
  float lifetime;
  float gravity;
};

// One burst at creation that lives out within the effect's duration.
engine::Template* DefineBurst(const std::string& name, const Burst& b) {
  if (engine::Template* t = engine::Template::Find(name)) return t;
  return engine::Template::Define(name, [b](engine::Node& root) {
    auto* particles = root.AddComponent<render::ParticleSystem>();
    render::ParticleMain& main = particles->Main();
    main.looping = false;
    main.duration = 0.2f;
    main.startLifetime = {b.lifetime * 0.6f, b.lifetime};
    main.startSpeed = {b.speed * 0.5f, b.speed};
    main.startSize = {b.size * 0.6f, b.size};
    main.startColor = b.colour;
    main.gravityModifier = b.gravity;
    main.simulationSpace = render::SimulationSpace::World;
    main.maxParticles = b.count;
    particles->Emission().rateOverTime = 0.0f;
    particles->Emission().bursts = {{0.0f, b.count}};
    particles->Shape().type = render::ShapeType::Sphere;
    particles->Shape().radius = 0.5f;
    particles->OverLifetime().sizeEnabled = true;
    particles->OverLifetime().sizeStart = 1.0f;
    particles->OverLifetime().sizeEnd = 0.2f;
  });
}

// A word on a small world-space canvas, 1 unit per 100 canvas units.
void DefineWord(const char* word) {
  const std::string name = std::string("textEffect/") + word;
  if (engine::Template::Find(name) != nullptr) return;
  engine::Template::Define(
      name,
      [word](engine::Node& root) {
        root.GetRectTransform()->SetSizeDelta({400.0f, 120.0f});
        root.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        root.AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
        engine::Node* text = engine::Node::CreateUI("Word", &root.GetTransform());
        text->GetRectTransform()->SetSizeDelta({400.0f, 120.0f});
        auto* label = text->AddComponent<ui::Label>();
        label->SetText(std::string(word) + "!");
        label->SetFontSize(90.0f);
        label->SetAlignment(ui::TextAnchor::MiddleCenter);
        label->raycastTarget = false;
        auto* pooled = root.AddComponent<gameplay::PooledTextEffect>();
        pooled->punch = {0.004f, 0.004f, 0.004f};
      },
      true);
}

}  // namespace

void DefineArenaEffectTemplates() {
  for (int c = 0; c < static_cast<int>(kColourNames.size()); ++c) {
    DefineBurst(InkName(c), {TeamColor(c), 40, 8.0f, 0.6f, 0.8f, 1.0f});
  }
  DefineBurst("effect/FakeDyeBall", {engine::Color::White(), 24, 4.0f, 0.8f, 0.8f, 0.5f});
  DefineBurst("effect/PlayerDied", {engine::Color(0.9f, 0.9f, 0.9f, 1.0f), 60, 12.0f, 0.5f, 1.6f, 0.2f});
  for (const char* word : kWords) DefineWord(word);
}

gameplay::ParticleManager* MakeParticleManager() {
  DefineArenaEffectTemplates();
  auto* manager = engine::DataAsset::Create<gameplay::ParticleManager>();
  manager->settings.resize(systems::EnumNames<systems::ParticleType>::kEntries.size());
  auto& ink = manager->settings[static_cast<std::size_t>(systems::ParticleType::InkExplosion)];
  for (int c = 0; c < static_cast<int>(kColourNames.size()); ++c) ink.templates.emplace_back(engine::Template::Find(InkName(c)));
  ink.duration = kInkDuration;
  // One colourless look for every team: each colour names the same template.
  const auto same = [](gameplay::ParticleManager::ParticleSetting& s, const char* name, float duration) {
    s.templates.assign(kColourNames.size(), systems::TemplateRef(engine::Template::Find(name)));
    s.duration = duration;
  };
  same(manager->settings[static_cast<std::size_t>(systems::ParticleType::FakeDyeBall)], "effect/FakeDyeBall",
       kFakeDyeBallDuration);
  same(manager->settings[static_cast<std::size_t>(systems::ParticleType::PlayerDied)], "effect/PlayerDied",
       kPlayerDiedDuration);
  return manager;
}

}  // namespace content

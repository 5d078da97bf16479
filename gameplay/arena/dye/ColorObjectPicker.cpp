#include "gameplay/arena/dye/ColorObjectPicker.h"

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/render/scene/ParticleSystem.h"

namespace gameplay {

namespace {

void ReportNoTeamColor(const char* lookup, systems::ColorType color, const engine::Object* context) {
  engine::Log::Limited(
      std::string("ColorObjectPicker.") + lookup, engine::LogLevel::Error,
      std::string("ColorObjectPicker.") + lookup + ": no entry for colour " + std::to_string(static_cast<int>(color)),
      context);
}

}  // namespace

int ColorObjectPicker::IndexOf(systems::ColorType color) {
  const int index = static_cast<int>(color);
  return index >= 0 && index < colorCount ? index : -1;
}

engine::Color ColorObjectPicker::GetColor(systems::ColorType color) const {
  const int index = IndexOf(color);
  return index < 0 ? noColor : colors[static_cast<std::size_t>(index)];
}

std::shared_ptr<render::Material> ColorObjectPicker::GetColorMaterial(systems::ColorType color) const {
  const int index = IndexOf(color);
  return index < 0 ? materialNoColor : material[static_cast<std::size_t>(index)];
}

std::shared_ptr<render::Sprite> ColorObjectPicker::GetColorSprite(systems::ColorType color) const {
  const int index = IndexOf(color);
  return index < 0 ? spriteNoColor : sprite[static_cast<std::size_t>(index)];
}

render::ParticleSystem* ColorObjectPicker::GetColorParticle(systems::ColorType color) {
  const int index = IndexOf(color);
  if (index < 0) {
    ReportNoTeamColor("GetColorParticle", color, this);
    return nullptr;
  }
  if (render::ParticleSystem* none = particleNoColor.Get()) none->Stop();
  for (const engine::Ref<render::ParticleSystem>& effect : particle) {
    if (render::ParticleSystem* p = effect.Get()) p->Stop();
  }
  render::ParticleSystem* chosen = particle[static_cast<std::size_t>(index)].Get();
  if (chosen != nullptr) chosen->Play();
  return chosen;
}

engine::Node* ColorObjectPicker::GetColorNodes(systems::ColorType color) {
  const int index = IndexOf(color);
  if (index < 0) {
    ReportNoTeamColor("GetColorNodes", color, this);
    return nullptr;
  }
  if (engine::Node* none = nodesNoColor.Get()) none->SetActive(false);
  for (const engine::Ref<engine::Node>& node : nodes) {
    if (engine::Node* n = node.Get()) n->SetActive(false);
  }
  engine::Node* chosen = nodes[static_cast<std::size_t>(index)].Get();
  if (chosen != nullptr) chosen->SetActive(true);
  return chosen;
}

}  // namespace gameplay

#include "gameplay/arena/presentation/ParticleManager.h"

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"

namespace gameplay {

engine::Node* ParticleManager::PlayEffect(systems::ParticleType type, engine::Vec3 position, systems::ColorType colour) {
  return PlayEffect(static_cast<int>(type), position, colour);
}

engine::Node* ParticleManager::PlayEffect(int index, engine::Vec3 position, systems::ColorType colour) {
  if (index < 0 || static_cast<std::size_t>(index) >= settings.size()) return nullptr;
  const ParticleSetting& setting = settings[static_cast<std::size_t>(index)];
  const int which = GetIndexByColor(colour);
  // Colours come from peers too: one out of range is dropped, not indexed.
  if (static_cast<std::size_t>(which) >= setting.templates.size()) {
    engine::Log::Limited("ParticleManager.Colour", engine::LogLevel::Error,
                         "PlayEffect: colour " + std::to_string(static_cast<int>(colour)) + " has no template of effect " +
                             std::to_string(index),
                         this);
    return nullptr;
  }
  engine::Template* source = setting.templates[static_cast<std::size_t>(which)].Get();
  if (source == nullptr) return nullptr;
  engine::Node* effect = engine::Instantiate(source->Root(), position, engine::Quat::Identity());
  engine::Destroy(effect, setting.duration);
  return effect;
}

int ParticleManager::GetIndexByColor(systems::ColorType colour) {
  const int value = static_cast<int>(colour);
  return value < 0 ? 0 : value;
}

}  // namespace gameplay

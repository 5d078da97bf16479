#pragma once
// Spawns the pooled world-space comic words "Splash", "Pow" and "Ouch", one template per TextEffect.
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "platform/engine/math/Vec3.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/TextEffect.h"
#include "systems/texteffect/TextEffectSystemContent.h"

namespace utility {
class PoolableObject;
}

namespace systems {

class TextEffectSystem : public engine::Cloneable<TextEffectSystem, framework::AssetLifeCycle> {
 public:
  using TextEffect = systems::TextEffect;

  TextEffectSystem() = default;
  explicit TextEffectSystem(const TextEffectSystemContent& content) : textEffect(content.textEffect) {}
  TextEffectSystem(const TextEffectSystem& other) : Cloneable(other), textEffect(other.textEffect) {}

  // Editor data: one pooled template per TextEffect, in that order.
  std::vector<TemplateRef> textEffect;

  void Init() override {}

  // A copy from the template's pool at `position`, with no rotation and no parent; none, with the
  // logged error "Index out of range", for an index outside the templates.
  utility::PoolableObject* PlayTextEffect(TextEffect effect, engine::Vec3 position);
  utility::PoolableObject* PlayTextEffect(int index, engine::Vec3 position);
};

}  // namespace systems

#pragma once
// Short-lived particle effects by kind and colour: a copy of the kind's template for the colour, placed
// with no rotation and destroyed after the kind's duration.
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "platform/engine/math/Vec3.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/ParticleType.h"

namespace engine {
class Node;
}

namespace gameplay {

class ParticleManager : public engine::Cloneable<ParticleManager, framework::AssetLifeCycle> {
 public:
  struct ParticleSetting {
    std::vector<systems::TemplateRef> templates;  // index = colour
    float duration = 1.0f;                         // seconds
  };

  // Index = ParticleType.
  std::vector<ParticleSetting> settings;

  void Init() override {}

  // None for an index at or past the settings, or a colour past the kind's templates (that one logged).
  engine::Node* PlayEffect(systems::ParticleType type, engine::Vec3 position, systems::ColorType colour);
  engine::Node* PlayEffect(int index, engine::Vec3 position, systems::ColorType colour);
  // NoColor (or any negative colour) takes the first template.
  static int GetIndexByColor(systems::ColorType colour);
};

}  // namespace gameplay

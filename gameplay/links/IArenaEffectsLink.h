#pragma once
// The players' seam to the arena presentation: pooled effects and the speed lines.
#include "platform/engine/math/Vec3.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/ParticleType.h"

namespace engine {
class Node;
}

namespace gameplay {

class IArenaEffectsLink {
 public:
  virtual ~IArenaEffectsLink() = default;
  // The effect's node, or null when there is none.
  virtual engine::Node* PlayEffect(systems::ParticleType type, engine::Vec3 position, systems::ColorType colour) = 0;
  virtual void SetSpeedLine(float strength) = 0;
};

}  // namespace gameplay

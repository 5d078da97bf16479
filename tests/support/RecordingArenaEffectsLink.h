#pragma once
// Records the effects and speed lines asked of the arena presentation.
#include <vector>

#include "gameplay/links/IArenaEffectsLink.h"

namespace testsupport {

class RecordingArenaEffectsLink final : public gameplay::IArenaEffectsLink {
 public:
  struct Effect {
    systems::ParticleType type;
    engine::Vec3 position;
    systems::ColorType colour;
  };
  engine::Node* PlayEffect(systems::ParticleType type, engine::Vec3 position, systems::ColorType colour) override {
    effects.push_back({type, position, colour});
    return nullptr;
  }
  void SetSpeedLine(float strength) override { speedLines.push_back(strength); }

  std::vector<Effect> effects;
  std::vector<float> speedLines;
};

}  // namespace testsupport

#pragma once
// No arena presentation: no effect comes back and the speed lines stay off.
#include "gameplay/links/IArenaEffectsLink.h"

namespace gameplay {

class NullArenaEffectsLink final : public IArenaEffectsLink {
 public:
  static NullArenaEffectsLink& Instance() {
    static NullArenaEffectsLink instance;
    return instance;
  }
  engine::Node* PlayEffect(systems::ParticleType, engine::Vec3, systems::ColorType) override { return nullptr; }
  void SetSpeedLine(float) override {}
};

}  // namespace gameplay

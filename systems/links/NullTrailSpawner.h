#pragma once
// No trails: a zero screen and nothing spawned.
#include "systems/links/ITrailSpawner.h"

namespace systems {

class NullTrailSpawner final : public ITrailSpawner {
 public:
  static NullTrailSpawner& Instance() {
    static NullTrailSpawner instance;
    return instance;
  }
  engine::Vec2 ScreenSize() override { return {}; }
  void SpawnCurrencyTrail(engine::Vec3 /*from*/, engine::Vec3 /*to*/, const SpriteRef& /*sprite*/) override {}
};

}  // namespace systems

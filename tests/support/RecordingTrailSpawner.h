#pragma once
// A trail seam for tests: a settable screen size, and every trail kept with its points and sprite.
#include <vector>

#include "systems/links/ITrailSpawner.h"

namespace testsupport {

class RecordingTrailSpawner : public systems::ITrailSpawner {
 public:
  struct Trail {
    engine::Vec3 from;
    engine::Vec3 to;
    systems::SpriteRef sprite;
  };

  engine::Vec2 screen{1000.0f, 500.0f};
  std::vector<Trail> trails;

  engine::Vec2 ScreenSize() override { return screen; }
  void SpawnCurrencyTrail(engine::Vec3 from, engine::Vec3 to, const systems::SpriteRef& sprite) override {
    trails.push_back({from, to, sprite});
  }
};

}  // namespace testsupport

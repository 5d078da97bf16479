#pragma once
// The seam to the reward trails (the trail pool's SpawnTrail of type Currency): the screen size and
// one currency trail between two screen points.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "systems/data/AssetRefs.h"

namespace systems {

class ITrailSpawner {
 public:
  virtual ~ITrailSpawner() = default;
  virtual engine::Vec2 ScreenSize() = 0;
  virtual void SpawnCurrencyTrail(engine::Vec3 from, engine::Vec3 to, const SpriteRef& sprite) = 0;
};

}  // namespace systems

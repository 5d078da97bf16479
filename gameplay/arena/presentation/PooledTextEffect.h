#pragma once
// A comic word in the world: pops when it is taken from its pool and goes back after `lifeTime`.
#include "platform/engine/math/Vec3.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {

class PooledTextEffect : public engine::Cloneable<PooledTextEffect, utility::PoolableObject> {
 public:
  float lifeTime = 1.0f;
  engine::Vec3 punch{0.5f, 0.5f, 0.5f};
  float punchTime = 0.3f;

  void OnReUse() override;
};

}  // namespace gameplay

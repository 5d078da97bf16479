#pragma once
// One particle, in its system's simulation space.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec3.h"

namespace render {

struct Particle {
  engine::Vec3 position;
  engine::Vec3 velocity;
  engine::Color color = engine::Color::White();  // current
  float size = 1.0f;                              // current
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  // What the over-lifetime colour and size scale.
  engine::Color startColor = engine::Color::White();
  float startSize = 1.0f;
};

}  // namespace render

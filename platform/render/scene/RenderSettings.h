#pragma once
// The current engine's lighting for the Lit shader: an ambient colour and one directional light.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec3.h"

namespace render {

struct Lighting {
  engine::Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
  // The direction the light travels (from the light into the scene).
  engine::Vec3 direction = engine::Vec3(0.3f, -1.0f, 0.4f).Normalized();
  engine::Color color{0.6f, 0.6f, 0.6f, 1.0f};
};

class RenderSettings {
 public:
  static const Lighting& GetLighting();
  static void SetLighting(const Lighting& lighting);
  static void SetAmbient(engine::Color ambient);
  static void SetLight(engine::Vec3 direction, engine::Color color);
};

}  // namespace render

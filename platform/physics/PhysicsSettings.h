#pragma once
// The project's physics settings; content fills them, these are the layer's defaults.
#include "platform/engine/math/Vec3.h"
#include "platform/physics/LayerMatrix.h"

namespace physics {

struct PhysicsSettings {
  engine::Vec3 gravity{0.0f, -9.81f, 0.0f};
  LayerMatrix layers;
};

}  // namespace physics

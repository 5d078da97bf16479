#include "platform/rig/CameraNoise.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/PerlinNoise.h"

namespace rig {

float CameraNoise::Channel(double time, float frequency, int channel) {
  // The noise repeats every 256 units: wrap in double first so that long sessions keep their precision.
  const double x = std::fmod(time * static_cast<double>(frequency), 256.0);
  // Rows off the lattice (where the noise is flat), one per channel.
  const float row = 17.31f + 23.57f * static_cast<float>(channel);
  const float n = 2.0f * engine::PerlinNoise(static_cast<float>(x), row) - 1.0f;
  return engine::Mathf::Clamp(n, -1.0f, 1.0f);
}

void CameraNoise::Offsets(double time, engine::Vec3& position, engine::Vec3& rotation) const {
  position = engine::Vec3::Zero();
  rotation = engine::Vec3::Zero();
  if (gain_ == 0.0f) return;
  const float f = profile_.frequency;
  const engine::Vec3& p = profile_.positionAmplitude;
  const engine::Vec3& r = profile_.rotationAmplitude;
  position = {gain_ * p.x * Channel(time, f, 0), gain_ * p.y * Channel(time, f, 1), gain_ * p.z * Channel(time, f, 2)};
  rotation = {gain_ * r.x * Channel(time, f, 3), gain_ * r.y * Channel(time, f, 4), gain_ * r.z * Channel(time, f, 5)};
}

}  // namespace rig

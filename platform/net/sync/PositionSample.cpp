#include "platform/net/sync/PositionSample.h"

#include <cmath>

namespace net {

std::optional<NetPositionSync> PositionSample::Checked(const NetPositionSync& sample) {
  const float values[] = {sample.position.x, sample.position.y, sample.position.z, sample.rotation.x,
                          sample.rotation.y, sample.rotation.z, sample.rotation.w, sample.velocity.x,
                          sample.velocity.y, sample.velocity.z};
  for (float v : values) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  for (float v : {sample.position.x, sample.position.y, sample.position.z}) {
    if (std::fabs(v) > kMaxCoordinate) return std::nullopt;
  }
  const double vx = sample.velocity.x;
  const double vy = sample.velocity.y;
  const double vz = sample.velocity.z;
  if (vx * vx + vy * vy + vz * vz > static_cast<double>(kMaxSpeed) * kMaxSpeed) return std::nullopt;
  std::optional<engine::Quat> rotation = Normalised(sample.rotation, 0.1);
  if (!rotation) return std::nullopt;
  NetPositionSync out = sample;
  out.rotation = *rotation;
  return out;
}

std::optional<engine::Quat> PositionSample::CheckedSpawnRotation(const NetSpawnObject& spawn) {
  for (float v : {spawn.position.x, spawn.position.y, spawn.position.z}) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  for (float v : {spawn.scale.x, spawn.scale.y, spawn.scale.z}) {
    if (!std::isfinite(v) || !(v > 0.0f)) return std::nullopt;
  }
  return Normalised(spawn.rotation, 1e-3);
}

std::optional<engine::Quat> PositionSample::Normalised(const engine::Quat& q, double tolerance) {
  for (float v : {q.x, q.y, q.z, q.w}) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  const double norm = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                                static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w);
  if (!(std::fabs(norm - 1.0) <= tolerance)) return std::nullopt;
  return engine::Quat(static_cast<float>(q.x / norm), static_cast<float>(q.y / norm), static_cast<float>(q.z / norm),
                      static_cast<float>(q.w / norm));
}

}  // namespace net

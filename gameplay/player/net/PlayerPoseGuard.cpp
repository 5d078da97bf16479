#include "gameplay/player/net/PlayerPoseGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gameplay/player/PlayerMatchSteps.h"
#include "platform/net/message/NetPositionSync.h"

namespace gameplay {

PlayerPoseGuard::Box PlayerPoseGuard::VolumeOf(engine::Vec2Int grid) {
  const float hx = static_cast<float>(grid.x) * 0.5f + 3.0f;
  const float hz = static_cast<float>(grid.y) * 0.5f + 3.0f;
  return Box{{-hx, -30.0f, -hz}, {hx, 600.0f, hz}};
}

bool PlayerPoseGuard::InVolume(engine::Vec3 p) const {
  if (!grid_) return false;
  const Box box = VolumeOf(*grid_);
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
         p.z <= box.max.z;
}

bool PlayerPoseGuard::InParkBox(engine::Vec3 p) {
  const auto in = [](float v) { return v >= 900.0f && v <= 1000.0f; };
  return in(p.x) && in(p.y) && in(p.z);
}

bool PlayerPoseGuard::AtLobbySpot(engine::Vec3 p) const {
  return (p - PlayerMatchSteps::LobbySpot(seat_)).SqrMagnitude() <= 0.25f;
}

engine::Vec3 PlayerPoseGuard::ClampIntoVolume(engine::Vec3 p) const {
  if (!grid_) return PlayerMatchSteps::LobbySpot(seat_);
  const Box box = VolumeOf(*grid_);
  return {std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y),
          std::clamp(p.z, box.min.z, box.max.z)};
}

bool PlayerPoseGuard::Filter(net::NetPositionSync& sample) {
  engine::Vec3 p = sample.position;
  const bool teleport = hasLast_ && sample.teleport != lastTeleport_;
  const float centre = std::sqrt(p.x * p.x + p.z * p.z);
  const bool jumpTaken = teleport && (InParkBox(p) || AtLobbySpot(p) || (InVolume(p) && centre <= kCentreRadius));
  if (!jumpTaken) {
    if (!InVolume(p) && !InParkBox(p) && !AtLobbySpot(p)) p = ClampIntoVolume(p);
    if (hasLast_) {
      // Sender times; an older sample than the last one may not move at all.
      const float dt = static_cast<float>(static_cast<std::int32_t>(sample.timeMs - lastTimeMs_)) / 1000.0f;
      const float dx = p.x - lastPosition_.x;
      const float dz = p.z - lastPosition_.z;
      const float d = std::sqrt(dx * dx + dz * dz);
      const float limit = kMaxHorizontalSpeed * std::max(dt, 0.0f);
      if (d > limit) {
        const float k = d > 0.0f ? limit / d : 0.0f;
        p.x = lastPosition_.x + dx * k;
        p.z = lastPosition_.z + dz * k;
      }
    }
  }
  sample.position = p;
  if (sample.velocity.Magnitude() > kMaxVelocity) sample.velocity = sample.velocity.Normalized() * kMaxVelocity;
  hasLast_ = true;
  lastPosition_ = p;
  lastTimeMs_ = sample.timeMs;
  lastTeleport_ = sample.teleport;
  return true;
}

}  // namespace gameplay

#pragma once
// The host's bounds on a guest's own player poses: inside the arena volume (or the park box, or its
// lobby spot), at most 60 u/s horizontally between accepted samples, velocities at most 150 u/s.
// Jumps (teleports) are taken only into the park box, the lobby spot or near the arena centre.
#include <cstdint>
#include <optional>

#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/math/Vec3.h"

namespace net {
struct NetPositionSync;
}

namespace gameplay {

class PlayerPoseGuard {
 public:
  static constexpr float kMaxHorizontalSpeed = 60.0f;
  static constexpr float kMaxVelocity = 150.0f;
  static constexpr float kCentreRadius = 6.0f;

  // `seat` names the lobby spot; `grid` is the arena's cell count, none outside a match.
  PlayerPoseGuard(int seat, std::optional<engine::Vec2Int> grid) : seat_(seat), grid_(grid) {}

  void SetGrid(std::optional<engine::Vec2Int> grid) { grid_ = grid; }
  // Always true: a sample out of bounds goes on changed.
  bool Filter(net::NetPositionSync& sample);

  struct Box {
    engine::Vec3 min;
    engine::Vec3 max;
  };
  // The arena volume of a grid of that many cells.
  static Box VolumeOf(engine::Vec2Int grid);

  bool InVolume(engine::Vec3 p) const;
  static bool InParkBox(engine::Vec3 p);
  bool AtLobbySpot(engine::Vec3 p) const;

 private:
  engine::Vec3 ClampIntoVolume(engine::Vec3 p) const;

  int seat_ = 0;
  std::optional<engine::Vec2Int> grid_;
  bool hasLast_ = false;
  engine::Vec3 lastPosition_;
  std::uint32_t lastTimeMs_ = 0;
  std::uint8_t lastTeleport_ = 0;
};

}  // namespace gameplay

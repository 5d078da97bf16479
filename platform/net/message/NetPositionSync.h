#pragma once
// One pose sample of an object's position sync, in world units: the sender's unscaled time in ms, its
// teleport counter (0-15), position, rotation and velocity. Samples travel in batches (NetPoseBatch);
// receivers check the values (PositionSample::Checked).
#include <cstdint>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

namespace net {

struct NetPositionSync {
  std::uint32_t networkId = 0;
  std::uint32_t timeMs = 0;
  std::uint8_t teleport = 0;
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 velocity;
};

}  // namespace net

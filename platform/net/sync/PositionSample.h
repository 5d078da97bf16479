#pragma once
// The checks every receiver applies to a pose sample: finite floats, coordinates within +-100,000,
// speed at most 1,000 m/s, a quaternion whose norm lies in [0.9, 1.1] (then normalised).
#include <optional>

#include "platform/net/message/NetPositionSync.h"

namespace net {

class PositionSample {
 public:
  static constexpr float kMaxCoordinate = 100000.0f;
  static constexpr float kMaxSpeed = 1000.0f;

  // The sample with its rotation normalised, or none when it fails a check.
  static std::optional<NetPositionSync> Checked(const NetPositionSync& sample);
};

}  // namespace net

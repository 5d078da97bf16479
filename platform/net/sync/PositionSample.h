#pragma once
// The checks every receiver applies to a pose sample: finite floats, coordinates within +-100,000,
// speed at most 1,000 m/s, a quaternion whose norm lies in [0.9, 1.1] (then normalised). A spawn's pose
// is checked more tightly, since it is set once and never corrected by later samples.
#include <optional>

#include "platform/net/message/NetPositionSync.h"
#include "platform/net/message/NetSpawnObject.h"

namespace net {

class PositionSample {
 public:
  static constexpr float kMaxCoordinate = 100000.0f;
  static constexpr float kMaxSpeed = 1000.0f;

  // The sample with its rotation normalised, or none when it fails a check.
  static std::optional<NetPositionSync> Checked(const NetPositionSync& sample);
  // A finite position, a finite scale above 0 on every axis and a rotation whose norm is within 1e-3 of
  // 1: the rotation normalised, or none.
  static std::optional<engine::Quat> CheckedSpawnRotation(const NetSpawnObject& spawn);

 private:
  // q / |q| when every part is finite and |q| lies within tolerance of 1.
  static std::optional<engine::Quat> Normalised(const engine::Quat& q, double tolerance);
};

}  // namespace net

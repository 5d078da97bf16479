#pragma once
// A receiver's buffer of pose samples (up to 16) and the pose it shows: the one at sender time =
// local time - offset - delay, where the offset is the smallest (receipt - sample) time of the last
// second. Linear between samples for position, slerp for rotation; past the newest sample, extrapolated
// by its velocity for up to the extrapolation limit, then held. A new teleport counter, or the first
// sample, clears the buffer and snaps.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

namespace net {

struct Pose {
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 velocity;
};

class PoseInterpolator {
 public:
  static constexpr std::size_t kCapacity = 16;
  enum class Added { Dropped, Buffered, Snapped };

  // senderMs wraps at 2^32; only its differences matter. receiptTime in local seconds.
  Added Add(std::uint32_t senderMs, std::uint8_t teleport, const Pose& pose, double receiptTime);
  // None before the first sample.
  std::optional<Pose> PoseAt(double localTime, double delay, double extrapolationLimit) const;
  void Reset();
  std::size_t Count() const { return samples_.size(); }
  double Offset() const;

 private:
  struct Sample {
    double time;  // unwrapped sender seconds
    Pose pose;
  };
  struct OffsetRecord {
    double receipt;
    double offset;
  };

  std::deque<Sample> samples_;
  std::deque<OffsetRecord> offsets_;
  bool hasNewest_ = false;
  std::uint32_t newestMs_ = 0;
  long long unwrappedMs_ = 0;
  std::uint8_t teleport_ = 0;
};

}  // namespace net

/*
 * Buffers timestamped poses from a sender and rebuilds a smooth pose for a given local time. Add
 * unwraps the sender's clock and records how far local time runs ahead of it; PoseAt uses the
 * smallest such offset to place local time on the sender's timeline, then interpolates or
 * extrapolates.
 */
#include "platform/net/sync/PoseInterpolator.h"

#include <algorithm>
#include <limits>

namespace net {

PoseInterpolator::Added PoseInterpolator::Add(std::uint32_t senderMs, std::uint8_t teleport, const Pose& pose,
                                              double receiptTime) {
  if (hasNewest_) {
    // The signed difference survives the wrap: from 0xFFFFFFF0 to 0x00000010 is +32 ms. Zero or
    // less means a duplicate or late sample.
    const auto ahead = static_cast<std::int32_t>(senderMs - newestMs_);
    if (ahead <= 0) return Added::Dropped;
    unwrappedMs_ += ahead;
  } else {
    unwrappedMs_ = senderMs;
  }
  const bool snap = !hasNewest_ || teleport != teleport_;
  hasNewest_ = true;
  newestMs_ = senderMs;
  teleport_ = teleport;
  const double time = static_cast<double>(unwrappedMs_) / 1000.0;

  while (!offsets_.empty() && receiptTime - offsets_.front().receipt > 1.0) offsets_.pop_front();
  offsets_.push_back(OffsetRecord{receiptTime, receiptTime - time});

  // Offsets stay, because a teleport changes the pose and not the clocks.
  if (snap) samples_.clear();
  samples_.push_back(Sample{time, pose});
  while (samples_.size() > kCapacity) samples_.pop_front();
  return snap ? Added::Snapped : Added::Buffered;
}

double PoseInterpolator::Offset() const {
  double best = std::numeric_limits<double>::infinity();
  // The smallest offset belongs to the sample that was delayed least; slower arrivals would push
  // the shown time back.
  for (const OffsetRecord& r : offsets_) best = std::min(best, r.offset);
  return offsets_.empty() ? 0.0 : best;
}

std::optional<Pose> PoseInterpolator::PoseAt(double localTime, double delay, double extrapolationLimit) const {
  if (samples_.empty()) return std::nullopt;
  const double t = localTime - Offset() - delay;
  if (t <= samples_.front().time) return samples_.front().pose;
  for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    if (t >= b.time) continue;
    // Sample times strictly increase, so the divisor is above zero and u lies in [0, 1). With
    // samples at 1.0 and 1.1, t = 1.025 gives 0.25.
    const float u = static_cast<float>((t - a.time) / (b.time - a.time));
    Pose p;
    p.position = engine::Vec3::LerpUnclamped(a.pose.position, b.pose.position, u);
    p.rotation = engine::Quat::Slerp(a.pose.rotation, b.pose.rotation, u);
    p.velocity = engine::Vec3::LerpUnclamped(a.pose.velocity, b.pose.velocity, u);
    return p;
  }
  const Sample& last = samples_.back();
  Pose p = last.pose;
  // With a limit of 0.2, a t 0.35 s past the newest sample moves the pose by 0.2 s of velocity and
  // no further.
  const double ahead = std::min(t - last.time, extrapolationLimit);
  p.position = last.pose.position + last.pose.velocity * static_cast<float>(ahead);
  return p;
}

void PoseInterpolator::Reset() {
  samples_.clear();
  offsets_.clear();
  hasNewest_ = false;
  newestMs_ = 0;
  unwrappedMs_ = 0;
  teleport_ = 0;
}

}  // namespace net

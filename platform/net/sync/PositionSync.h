#pragma once
// Synchronises an object's pose, which the game's messages never carry. The authority samples the pose
// in the late update every 1/sendRate s of unscaled time and sends it on the unreliable channel: the
// owner's client for a guest's object, else the host. Everyone else interpolates (PoseInterpolator) and
// writes the pose in the early update: a kinematic body or a body-less object through its transform, a
// dynamic body through SetPosition / SetRotation and its velocity. It never writes the kinematic flag or
// other body settings. A sample whose pose is the last sent one on the wire is held back (after the
// first few of a stop), except once every keyframeInterval, so that receivers of an unreliable channel
// heal after a loss; when the pose changes again the held sample goes first, and receivers start the
// move at its time.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/net/message/NetPositionSync.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/sync/PoseBounds.h"
#include "platform/net/sync/PoseInterpolator.h"

namespace net {

class PositionSync : public engine::Cloneable<PositionSync, NetBehaviour> {
 public:
  PositionSync() = default;
  // A copy keeps the settings; it has sent and received nothing.
  PositionSync(const PositionSync& other);

  float sendRate = 30.0f;
  float interpolationDelay = 0.1f;
  // Consecutive samples further apart than this count as a teleport.
  float teleportDistance = 10.0f;
  float extrapolationLimit = 0.2f;
  // Seconds between samples of a pose that did not change.
  float keyframeInterval = 1.0f;

  // Host side: looks at each of the owner's samples after the layer's checks, before it is applied and
  // relayed. False drops the sample; a changed sample goes on changed. A copy keeps no filter.
  using SampleFilter = std::function<bool(NetPositionSync&)>;
  void SetSampleFilter(SampleFilter filter) { sampleFilter_ = std::move(filter); }
  bool FilterSample(NetPositionSync& sample) const { return !sampleFilter_ || sampleFilter_(sample); }

  // Makes receivers drop their buffer and snap to the next sample. The counter counts modulo 16.
  void Teleport();
  bool HasAuthority() const;
  std::uint8_t TeleportCounter() const { return teleport_; }
  const PoseInterpolator& Interpolator() const { return interpolator_; }

  // Layer steps.
  void ResetForSpawn(double now);
  std::optional<NetPositionSync> TakeSample(double now);
  // The samples due now that are worth sending (none, one, or the held one and this one).
  void CollectSamples(double now, const PoseBounds& bounds, std::vector<NetPositionSync>& out);
  // False when the sample is older than the newest one buffered.
  bool ReceiveSample(const NetPositionSync& sample, double now);
  void ApplyPose(double now);

  // Seconds as the wire's ms clock (wrapping at 2^32).
  static std::uint32_t WireMs(double seconds);

 private:
  // Samples of an unchanged pose sent after a change before holding back.
  static constexpr int kStopRepeats = 2;

  void CountTeleport() { teleport_ = static_cast<std::uint8_t>((teleport_ + 1) & 0x0f); }

  std::uint8_t teleport_ = 0;
  double nextSend_ = 0.0;
  bool hasLast_ = false;
  engine::Vec3 lastPosition_;
  double lastTime_ = 0.0;
  bool hasSent_ = false;
  NetPositionSync lastSent_;
  double lastSentAt_ = 0.0;
  int repeatsLeft_ = 0;
  std::optional<NetPositionSync> held_;
  bool warnedUnsendable_ = false;
  PoseInterpolator interpolator_;
  SampleFilter sampleFilter_;
};

}  // namespace net

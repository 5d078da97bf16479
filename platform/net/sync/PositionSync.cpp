#include "platform/net/sync/PositionSync.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetConnection.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/sync/PositionSample.h"
#include "platform/physics/RigidBody.h"

namespace net {

PositionSync::PositionSync(const PositionSync& other)
    : engine::Cloneable<PositionSync, NetBehaviour>(other),
      sendRate(other.sendRate),
      interpolationDelay(other.interpolationDelay),
      teleportDistance(other.teleportDistance),
      extrapolationLimit(other.extrapolationLimit),
      keyframeInterval(other.keyframeInterval) {}

std::uint32_t PositionSync::WireMs(double seconds) {
  return static_cast<std::uint32_t>(static_cast<long long>(std::llround(seconds * 1000.0)) & 0xffffffffLL);
}

bool PositionSync::HasAuthority() const {
  const NetIdentity* identity = Identity();
  if (identity == nullptr) return false;
  if (identity->onServer && identity->networkId != 0) {
    // The host moves unowned objects and those of its own connection (its player, computer players).
    return identity->owner == nullptr || identity->owner->IsLocal();
  }
  // A guest moves what it owns.
  NetWorld* world = World();
  // The test for an inactive server keeps a host, which is also a client, from claiming objects
  // through this branch.
  return identity->onClient && identity->isOwnedHere && world != nullptr && !world->Server().Active();
}

void PositionSync::Teleport() {
  if (!HasAuthority()) return;
  CountTeleport();
  hasLast_ = false;
}

void PositionSync::ResetForSpawn(double now) {
  interpolator_.Reset();
  hasLast_ = false;
  hasSent_ = false;
  repeatsLeft_ = 0;
  held_.reset();
  nextSend_ = now;
}

std::optional<NetPositionSync> PositionSync::TakeSample(double now) {
  if (!IsActiveAndEnabled()) return std::nullopt;
  const NetIdentity* identity = Identity();
  if (identity == nullptr || identity->networkId == 0) return std::nullopt;
  if (now + 1e-9 < nextSend_) return std::nullopt;
  const double interval = 1.0 / (sendRate > 0.0f ? sendRate : 30.0f);
  nextSend_ += interval;
  if (nextSend_ <= now) nextSend_ = now + interval;  // after a stall, keep the rate rather than burst

  const engine::Transform& t = GetTransform();
  const engine::Vec3 position = t.Position();
  engine::Vec3 velocity;
  bool jump = false;
  if (hasLast_ && engine::Vec3::Distance(position, lastPosition_) > teleportDistance) {
    CountTeleport();
    jump = true;
  }
  const auto* body = GetComponent<physics::RigidBody>();
  if (body != nullptr && !body->IsKinematic()) {
    velocity = body->Velocity();
  } else if (hasLast_ && !jump && now > lastTime_) {
    velocity = (position - lastPosition_) / static_cast<float>(now - lastTime_);
  }
  hasLast_ = true;
  lastPosition_ = position;
  lastTime_ = now;

  NetPositionSync sample;
  sample.networkId = identity->networkId;
  sample.timeMs = WireMs(now);
  sample.teleport = teleport_;
  sample.position = position;
  sample.rotation = t.Rotation();
  sample.velocity = velocity;
  return sample;
}

void PositionSync::CollectSamples(double now, const PoseBounds& bounds, std::vector<NetPositionSync>& out) {
  std::optional<NetPositionSync> taken = TakeSample(now);
  if (!taken) return;
  std::optional<NetPositionSync> sample = PositionSample::Checked(*taken);
  if (!sample) {
    // Receivers would refuse it; the next plausible pose goes out as usual.
    if (!warnedUnsendable_) engine::Log::Warning("PositionSync: an implausible pose is not sent", this);
    warnedUnsendable_ = true;
    return;
  }
  const bool same = hasSent_ && NetPoseBatch::SameOnWire(*sample, lastSent_, bounds);
  // A pose that stopped changing still goes out a few times, so that one lost sample does not leave
  // receivers extrapolating past a stop until the next keyframe.
  if (same && repeatsLeft_ == 0 && now - lastSentAt_ + 1e-9 < keyframeInterval) {
    held_ = sample;
    return;
  }
  if (!same && held_) out.push_back(*held_);
  held_.reset();
  repeatsLeft_ = same ? std::max(0, repeatsLeft_ - 1) : kStopRepeats;
  out.push_back(*sample);
  lastSent_ = *sample;
  lastSentAt_ = now;
  hasSent_ = true;
}

bool PositionSync::ReceiveSample(const NetPositionSync& sample, double now) {
  return interpolator_.Add(sample.timeMs, sample.teleport, Pose{sample.position, sample.rotation, sample.velocity},
                           now) != PoseInterpolator::Added::Dropped;
}

void PositionSync::ApplyPose(double now) {
  std::optional<Pose> pose = interpolator_.PoseAt(now, interpolationDelay, extrapolationLimit);
  // Before the first sample arrives the object keeps its current pose.
  if (!pose) return;
  if (auto* body = GetComponent<physics::RigidBody>(); body != nullptr && !body->IsKinematic()) {
    body->SetPosition(pose->position);
    body->SetRotation(pose->rotation);
    body->SetVelocity(pose->velocity);
    return;
  }
  GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
}

}  // namespace net

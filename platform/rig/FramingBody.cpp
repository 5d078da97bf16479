/*
 * Moves the virtual camera, without turning it, so that its follow target stays within the soft
 * zone. The tracked point carries over between calls: each call shrinks its lag behind the target,
 * limits it, and sets the camera back from the result along the view axis.
 */
#include "platform/rig/FramingBody.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/rig/VirtualCamera.h"

namespace rig {

void FramingBody::Place(VirtualCamera& camera, double dt, float aspect) {
  engine::Transform* target = camera.Follow();
  if (target == nullptr) {
    // Forgotten so that a target set later, even the same one, starts centred.
    trackedTarget_ = nullptr;
    return;
  }
  engine::Transform& self = camera.GetTransform();
  const engine::Quat rotation = self.Rotation();
  const engine::Vec3 right = rotation * engine::Vec3::Right();
  const engine::Vec3 up = rotation * engine::Vec3::Up();
  const engine::Vec3 forward = rotation * engine::Vec3::Forward();
  const engine::Vec3 followed = target->Position();
  if (trackedTarget_.Get() != target) {
    // A new target: start centred on it rather than sweeping across.
    tracked_ = followed;
    trackedTarget_ = target;
  }
  const float distance = cameraDistance_;
  const float tanHalf = std::tan(camera.FieldOfView() * engine::Mathf::Deg2Rad * 0.5f);
  const float halfHeight = softZoneHeight_ * distance * tanHalf;
  const float halfWidth = softZoneWidth_ * distance * tanHalf * aspect;

  const engine::Vec3 lag = followed - tracked_;
  const float decay = damping_ > 0.0f ? static_cast<float>(std::exp(-dt / damping_)) : 0.0f;
  // With a lag of 4, a decay of 0.5 and a half width of 1.5, x is 2 cut to 1.5.
  const float x = engine::Mathf::Clamp(engine::Vec3::Dot(lag, right) * decay, -std::abs(halfWidth), std::abs(halfWidth));
  const float y = engine::Mathf::Clamp(engine::Vec3::Dot(lag, up) * decay, -std::abs(halfHeight), std::abs(halfHeight));
  tracked_ = followed - right * x - up * y;
  self.SetPosition(tracked_ - forward * distance);
}

}  // namespace rig

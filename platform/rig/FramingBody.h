#pragma once
// The body that keeps the follow target inside a soft zone of the screen at a set distance along the
// camera's view axis, catching up with a damped lag. See CameraRig for the model.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Transform.h"
#include "platform/rig/CameraBody.h"

namespace rig {

class FramingBody : public engine::Cloneable<FramingBody, CameraBody> {
 public:
  FramingBody() = default;
  FramingBody(const FramingBody&) = default;

  bool IsFramingBody() const override { return true; }

  // Fractions of the screen's width and height.
  float SoftZoneWidth() const { return softZoneWidth_; }
  void SetSoftZoneWidth(float fraction) { softZoneWidth_ = fraction; }
  float SoftZoneHeight() const { return softZoneHeight_; }
  void SetSoftZoneHeight(float fraction) { softZoneHeight_ = fraction; }
  float CameraDistance() const { return cameraDistance_; }
  void SetCameraDistance(float distance) { cameraDistance_ = distance; }
  // Seconds for the lag to fall to 1/e; 0 follows at once.
  float Damping() const { return damping_; }
  void SetDamping(float seconds) { damping_ = seconds; }

  // The point the camera centres on: the target itself once the lag has gone.
  engine::Vec3 TrackedPoint() const { return tracked_; }

  void Place(VirtualCamera& camera, double dt, float aspect) override;

 private:
  float softZoneWidth_ = 0.8f;
  float softZoneHeight_ = 0.8f;
  float cameraDistance_ = 10.0f;
  float damping_ = 0.25f;

  engine::Vec3 tracked_;
  engine::Ref<engine::Transform> trackedTarget_;  // the target tracked_ belongs to
};

}  // namespace rig

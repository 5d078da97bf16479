#pragma once
// A camera position the rig can take: follow and look-at targets, a lens, and on the same node the body
// that places it (CameraBody) and its noise (CameraNoise). The rig uses the first enabled one by
// instance id; see CameraRig for how it follows.
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Transform.h"

namespace engine {
class Engine;
}

namespace rig {

class CameraBody;
class CameraNoise;

class VirtualCamera : public engine::Cloneable<VirtualCamera, engine::Behaviour> {
 public:
  VirtualCamera() = default;
  VirtualCamera(const VirtualCamera&) = default;

  // Null when unset or destroyed.
  engine::Transform* Follow() const { return follow_.Get(); }
  void SetFollow(engine::Transform* target) { follow_ = target; }
  engine::Transform* LookAt() const { return lookAt_.Get(); }
  void SetLookAt(engine::Transform* target) { lookAt_ = target; }

  // Vertical, in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClip() const { return near_; }
  void SetNearClip(float distance) { near_ = distance; }
  float FarClip() const { return far_; }
  void SetFarClip(float distance) { far_ = distance; }

  // The enabled body and noise on this node; null when none.
  CameraBody* Body() const;
  CameraNoise* Noise() const;

  // The first enabled virtual camera of an engine (or the current one), by instance id; null when none.
  static VirtualCamera* First(engine::Engine& engine);
  static VirtualCamera* First();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Transform> follow_;
  engine::Ref<engine::Transform> lookAt_;
  float fieldOfView_ = 40.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
};

}  // namespace rig

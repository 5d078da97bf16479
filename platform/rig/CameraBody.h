#pragma once
// The stage of a virtual camera that places it each frame. The game asks whether it is a framing body
// before it writes the framing values.
#include "platform/engine/scene/Behaviour.h"

namespace rig {

class VirtualCamera;

class CameraBody : public engine::Behaviour {
 public:
  virtual bool IsFramingBody() const { return false; }
  // Places the camera's node for this frame; `aspect` is the main camera's width over height.
  virtual void Place(VirtualCamera& camera, double dt, float aspect) = 0;

 protected:
  CameraBody() = default;
  CameraBody(const CameraBody&) = default;
};

}  // namespace rig

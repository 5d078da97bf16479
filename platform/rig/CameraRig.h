#pragma once
// Drives the main camera from the live virtual camera (VirtualCamera::First), once per frame in the
// modules' late update, after every OnAfterFrame and before rendering: what the game wrote during the
// frame (field of view, soft zone, distance, routines, tweens) shows the same frame, and a frustum read
// in the next frame's updates is this frame's. It is maths only, so it runs alike with or without a
// window.
//
// Follow model:
// 1. With a live Follow target and a FramingBody: R is the virtual camera's rotation with axes r, u, f;
//    F is the target's position and d the camera distance. The body keeps a tracked point P, which
//    snaps to F on the first frame of a new target. The zone's half extents are
//      hy = SoftZoneHeight * d * tan(fov / 2),  hx = SoftZoneWidth * d * tan(fov / 2) * aspect
//    (aspect of the main camera). The lag o = ((F - P).r, (F - P).u) decays, o <- o * e^(-dt / Damping)
//    (o <- 0 for a damping of 0), and is clamped to [-hx, hx] x [-hy, hy]. Then P = F - r o.x - u o.y and
//    the virtual camera's node goes to C = P - f d. A zone of 0 locks the target to the screen centre;
//    0.5 lets it drift within the central half while the camera catches up. The target's depth is d.
// 2. With no follow target nothing moves: the game may place the virtual camera itself.
// 3. Aim: when a live LookAt differs from Follow, the virtual camera turns to look at it (world up, no
//    roll). Otherwise it keeps its own rotation.
// 4. Noise (CameraNoise) is added to the output only.
// 5. This node takes the pose plus noise; its render::Camera takes the field of view and clip planes.
#include <vector>

#include "platform/engine/scene/Behaviour.h"

namespace engine {
class Engine;
}

namespace rig {

class VirtualCamera;

class CameraRig : public engine::Cloneable<CameraRig, engine::Behaviour> {
 public:
  CameraRig() = default;
  CameraRig(const CameraRig&) = default;

  // One update with the frame's scaled time. RigModule calls it; tests may too.
  void UpdateRig(double dt);
  // The rig's own clock: the scaled time of its updates, which the noise reads.
  double RigTime() const { return time_; }

  // The enabled rigs of an engine, in instance-id order.
  static std::vector<CameraRig*> Enabled(engine::Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Aspect() const;

  double time_ = 0.0;
};

}  // namespace rig

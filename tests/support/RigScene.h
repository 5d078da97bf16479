#pragma once
// The arena camera set-up of the match in the current engine: a main camera with its rig, and a virtual
// camera pitched 50 degrees with a 30 degree field of view, a framing body at distance 45 with 0.25 s
// damping, and noise of gain 0, following a target node. The screen is 1280 x 720 from the next frame.
#include "platform/engine/scene/Node.h"
#include "platform/render/scene/Camera.h"
#include "platform/rig/CameraNoise.h"
#include "platform/rig/CameraRig.h"
#include "platform/rig/FramingBody.h"
#include "platform/rig/VirtualCamera.h"

namespace testsupport {

struct RigScene {
  static RigScene Build(float softZone);

  engine::Node* mainCamera = nullptr;
  render::Camera* camera = nullptr;
  rig::CameraRig* rig = nullptr;
  engine::Node* virtualNode = nullptr;
  rig::VirtualCamera* virtualCamera = nullptr;
  rig::FramingBody* body = nullptr;
  rig::CameraNoise* noise = nullptr;
  engine::Node* target = nullptr;
};

}  // namespace testsupport

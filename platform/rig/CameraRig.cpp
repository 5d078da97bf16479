#include "platform/rig/CameraRig.h"

#include <algorithm>

#include "platform/engine/loop/EnabledInstances.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Screen.h"
#include "platform/rig/CameraBody.h"
#include "platform/rig/CameraNoise.h"
#include "platform/rig/VirtualCamera.h"

namespace rig {
namespace {
engine::EnabledInstances<CameraRig> enabledRigs;
}

std::vector<CameraRig*> CameraRig::Enabled(engine::Engine& engine) { return enabledRigs.All(engine); }

void CameraRig::OnEnable() { enabledRigs.Add(*this); }

void CameraRig::OnDisable() { enabledRigs.Remove(*this); }

float CameraRig::Aspect() const {
  if (const auto* camera = GetComponent<render::Camera>()) return camera->Aspect();
  return static_cast<float>(render::Screen::Width()) / static_cast<float>(std::max(1, render::Screen::Height()));
}

void CameraRig::UpdateRig(double dt) {
  // Counted before the early returns, so the clock runs on even with no live virtual camera.
  time_ += dt;
  engine::Engine* engine = GetNode().OwnerEngine();
  if (engine == nullptr) return;
  VirtualCamera* camera = VirtualCamera::First(*engine);
  if (camera == nullptr) return;
  engine::Transform& virtualNode = camera->GetTransform();

  if (CameraBody* body = camera->Body()) body->Place(*camera, dt, Aspect());
  engine::Transform* lookAt = camera->LookAt();
  // Aims from the position the body has just set, so it must come after Place.
  if (lookAt != nullptr && lookAt != camera->Follow()) virtualNode.LookAt(lookAt->Position(), engine::Vec3::Up());

  engine::Vec3 position = virtualNode.Position();
  engine::Quat rotation = virtualNode.Rotation();
  if (const CameraNoise* noise = camera->Noise(); noise != nullptr && noise->AmplitudeGain() != 0.0f) {
    engine::Vec3 shift;
    engine::Vec3 turn;
    noise->Offsets(time_, shift, turn);
    // Uses the rotation before the turn, so the shift stays along the unshaken camera's axes.
    position += rotation * shift;
    rotation = rotation * engine::Quat::Euler(turn);
  }
  engine::Transform& self = GetTransform();
  self.SetPositionAndRotation(position, rotation);
  if (auto* output = GetComponent<render::Camera>()) {
    output->SetFieldOfView(camera->FieldOfView());
    output->SetNearClip(camera->NearClip());
    output->SetFarClip(camera->FarClip());
  }
}

}  // namespace rig

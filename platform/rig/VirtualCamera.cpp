#include "platform/rig/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/EnabledInstances.h"
#include "platform/engine/scene/Node.h"
#include "platform/rig/CameraBody.h"
#include "platform/rig/CameraNoise.h"

namespace rig {
namespace {

engine::EnabledInstances<VirtualCamera> enabledCameras;

// A disabled component is passed over in favour of a later enabled one.
template <class T>
T* EnabledOn(const engine::Node& node) {
  for (T* t : node.GetComponents<T>()) {
    if (t->IsActiveAndEnabled()) return t;
  }
  return nullptr;
}

}  // namespace

CameraBody* VirtualCamera::Body() const { return EnabledOn<CameraBody>(GetNode()); }
CameraNoise* VirtualCamera::Noise() const { return EnabledOn<CameraNoise>(GetNode()); }

VirtualCamera* VirtualCamera::First(engine::Engine& engine) { return enabledCameras.First(engine); }

VirtualCamera* VirtualCamera::First() {
  engine::Engine* engine = engine::CurrentEngineOrNull();
  return engine != nullptr ? First(*engine) : nullptr;
}

void VirtualCamera::OnEnable() { enabledCameras.Add(*this); }

void VirtualCamera::OnDisable() { enabledCameras.Remove(*this); }

}  // namespace rig

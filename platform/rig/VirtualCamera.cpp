/*
 * Tracks the enabled virtual cameras of each engine and answers which one is live. OnEnable
 * inserts into a list sorted by instance id and OnDisable removes, so First only has to walk from
 * the front and take the first usable entry. Body and Noise search the node's components afresh on
 * each call, so enabling or disabling one shows at the next lookup.
 */
#include "platform/rig/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/rig/CameraBody.h"
#include "platform/rig/CameraNoise.h"

namespace rig {
namespace {

// The enabled virtual cameras of each engine, in instance-id order.
engine::EngineLocal<std::vector<engine::Ref<VirtualCamera>>> enabledCameras;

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

VirtualCamera* VirtualCamera::First(engine::Engine& engine) {
  for (const engine::Ref<VirtualCamera>& camera : enabledCameras.Get(engine)) {
    // The lowest usable id wins: with 4 destroyed and 7 and 9 enabled, this returns 7.
    if (VirtualCamera* live = camera.Get(); live != nullptr && live->IsActiveAndEnabled()) return live;
  }
  return nullptr;
}

VirtualCamera* VirtualCamera::First() {
  engine::Engine* engine = engine::CurrentEngineOrNull();
  return engine != nullptr ? First(*engine) : nullptr;
}

void VirtualCamera::OnEnable() {
  engine::Engine* engine = GetNode().OwnerEngine();
  if (engine == nullptr) return;
  auto& list = enabledCameras.Get(*engine);
  // The binary search calls GetInstanceID through each ref it probes, so dead ones are removed
  // beforehand.
  std::erase_if(list, [](const engine::Ref<VirtualCamera>& c) { return c.Get() == nullptr; });
  const int id = GetInstanceID();
  auto at = std::lower_bound(list.begin(), list.end(), id,
                             [](const engine::Ref<VirtualCamera>& c, int value) { return c->GetInstanceID() < value; });
  if (at == list.end() || at->Get() != this) list.insert(at, engine::Ref<VirtualCamera>(this));
}

void VirtualCamera::OnDisable() {
  engine::Engine* engine = GetNode().OwnerEngine();
  if (engine == nullptr) return;
  std::erase_if(enabledCameras.Get(*engine),
                [this](const engine::Ref<VirtualCamera>& c) { return c.Get() == nullptr || c.Get() == this; });
}

}  // namespace rig

/*
 * Updates the engine's enabled rigs with the frame's delta time.
 */
#include "platform/rig/RigModule.h"

#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Engine.h"
#include "platform/rig/CameraRig.h"

namespace rig {

void RigModule::OnLateUpdate() {
  if (engine_ == nullptr) return;
  // Held as refs and checked again, because one rig's update might destroy or disable a later one.
  std::vector<engine::Ref<CameraRig>> rigs;
  for (CameraRig* rig : CameraRig::Enabled(*engine_)) rigs.emplace_back(rig);
  for (const engine::Ref<CameraRig>& rig : rigs) {
    if (CameraRig* live = rig.Get(); live != nullptr && live->IsActiveAndEnabled()) live->UpdateRig(engine_->deltaTime);
  }
}

}  // namespace rig

#include "content/RegisterModules.h"

#include "platform/engine/loop/Engine.h"

namespace content {

void RegisterModules(engine::Engine& /*engine*/) {
  // The packages register here as they land, in this order:
  // prefs, audio, network, physics, tweens, particles, camera rig, UI, renderer.
}

}  // namespace content

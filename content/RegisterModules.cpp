#include "content/RegisterModules.h"

#include <memory>

#include "platform/engine/loop/Engine.h"
#include "platform/prefs/PrefsModule.h"

namespace content {

void RegisterModules(engine::Engine& engine) {
  // The packages register here as they land, in this order:
  // prefs, audio, network, physics, tweens, particles, camera rig, UI, renderer.
  engine.AddModule(std::make_unique<prefs::PrefsModule>());
}

}  // namespace content

#pragma once
// The engine modules of the game, in their frame order: prefs, audio, network, physics, tweens,
// particles, camera rig, UI, renderer.
namespace engine {
class Engine;
}

namespace content {

void RegisterModules(engine::Engine& engine);

}  // namespace content

#pragma once
// The "Game" scene's nodes of the arena systems besides the floor: the ambient controller (after the
// shader property controller, so its start values win) with its screen canvas (border light, disco
// overlay, speed lines), its disco lights and the world background; the mini-map controller with its
// camera; and the arena's revert zone under the largest arena of the loaded play modes.
namespace engine {
class Scene;
}

namespace gameplay {
class GroundBlockController;
}

namespace content {

void BuildArenaNodes(engine::Scene& scene, const gameplay::GroundBlockController& ground);

}  // namespace content

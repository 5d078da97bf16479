#pragma once
// The "Game" scene's nodes of the arena systems besides the floor: the ambient controller (after the
// shader property controller, so its start values win) with its screen canvas and world background.
namespace engine {
class Scene;
}

namespace content {

void BuildArenaNodes(engine::Scene& scene);

}  // namespace content

#pragma once
// The "Game" scene's nodes of the arena floor: the ground controller (templates, layers, the "Ground"
// material, its sweep particles) and the shader property controller.
namespace engine {
class Scene;
}

namespace gameplay {
class GroundBlockController;
}

namespace content {

gameplay::GroundBlockController& BuildGroundNodes(engine::Scene& scene);

}  // namespace content

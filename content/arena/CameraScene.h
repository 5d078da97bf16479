#pragma once
// The arena's cameras in the "Game" scene: the main camera with the camera rig, and the rig's virtual
// camera (framing body and noise) that the players' camera tuning and the camera shake drive.
namespace engine {
class Scene;
}

namespace content {

void BuildCameraNodes(engine::Scene& scene);

}  // namespace content

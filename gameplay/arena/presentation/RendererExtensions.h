#pragma once
// Renderer helpers of the arena presentation.
namespace render {
class Camera;
class Renderer;
}  // namespace render

namespace gameplay {

struct RendererExtensions {
  // Whether the renderer's bounds lie in the camera's view volume; false without either.
  static bool IsVisibleFrom(const render::Renderer* renderer, const render::Camera* camera);
};

}  // namespace gameplay

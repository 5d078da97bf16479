#pragma once
// Culling and ordering for one camera, on the CPU, the same for every back end: renderers on the camera's
// layers whose world box meets its frustum; opaque by material, then front to back; transparent, then
// overlay, back to front by the distance of the box centre; ties by instance id, then sub-mesh.
#include <vector>

#include "platform/render/frame/CameraDrawList.h"

namespace render {

class Camera;
class Renderer;

class DrawListBuilder {
 public:
  static CameraDrawList Build(const Camera& camera, const std::vector<Renderer*>& renderers);
  // The camera's matrices, target and clear, with no draws.
  static CameraDrawList Header(const Camera& camera);
};

}  // namespace render

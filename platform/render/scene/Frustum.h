#pragma once
// Six inward planes of a camera's view volume, and the conservative box test culling uses.
#include <array>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Vec3.h"

namespace render {

class Camera;

struct Plane {
  engine::Vec3 normal;  // unit, pointing into the volume
  float distance = 0.0f;
  float SignedDistance(engine::Vec3 p) const { return engine::Vec3::Dot(normal, p) + distance; }
};

class Frustum {
 public:
  // Left, right, bottom, top, near, far.
  std::array<Plane, 6> planes;

  static Frustum FromCamera(const Camera& camera);
  // From a GL view-projection matrix (clip space −w…w).
  static Frustum FromMatrix(const engine::Mat4& viewProjection);

  // False only when the box lies wholly behind one plane; a box beside a corner, outside the volume but
  // not behind any single plane, passes.
  bool Intersects(const engine::Bounds& box) const;
};

}  // namespace render

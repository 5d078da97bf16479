/*
 * Builds the six planes from rows of the view-projection matrix and tests boxes against them one
 * plane at a time.
 */
#include "platform/render/scene/Frustum.h"

#include <cmath>

#include "platform/render/scene/Camera.h"

namespace render {

using engine::Vec3;
using engine::Vec4;

Frustum Frustum::FromCamera(const Camera& camera) {
  return FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

Frustum Frustum::FromMatrix(const engine::Mat4& m) {
  const Vec4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  // Clip space keeps −w ≤ x ≤ w, so r3 + r0 reads w + x ≥ 0, the left plane.
  const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    const Vec3 n(raw[i].x, raw[i].y, raw[i].z);
    const float length = n.Magnitude();
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    // Scaling w together with the normal keeps SignedDistance() in world units.
    f.planes[static_cast<std::size_t>(i)] = Plane{n * scale, raw[i].w * scale};
  }
  return f;
}

bool Frustum::Intersects(const engine::Bounds& box) const {
  for (const Plane& p : planes) {
    // Furthest the box extends from its center along the normal.
    const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                        std::fabs(p.normal.z) * box.extents.z;
    if (p.SignedDistance(box.center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace render

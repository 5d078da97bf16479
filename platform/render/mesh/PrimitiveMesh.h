#pragma once
// Procedural primitives centred on the origin, with normals, UVs 0–1 per face and white vertex colours:
// cube 1×1×1; sphere of diameter 1; capsule of height 2 and diameter 1 along y; cylinder of height 2 and
// diameter 1; quad 1×1 in the x-y plane facing −z.
#include <memory>

#include "platform/render/mesh/Mesh.h"

namespace render {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Quad };

class PrimitiveMesh {
 public:
  // A new mesh each call.
  static std::shared_ptr<Mesh> Make(PrimitiveType type);
};

}  // namespace render

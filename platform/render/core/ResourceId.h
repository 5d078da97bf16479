#pragma once
// Ids of render resources (textures, meshes, materials, buffers): unique in the process, never reused,
// increasing in creation order, so sorting by them is stable and deterministic.
#include <cstdint>

namespace render {

class ResourceId {
 public:
  static std::uint64_t Next();
};

}  // namespace render

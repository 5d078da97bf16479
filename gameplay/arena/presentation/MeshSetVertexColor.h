#pragma once
// Tints a mesh by one vertex colour, on its first frame and, when asked, every frame after; a colour
// already applied is not written again.
#include <memory>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"

namespace render {
class Mesh;
}

namespace gameplay {

class MeshSetVertexColor : public engine::Cloneable<MeshSetVertexColor, engine::Behaviour> {
 public:
  MeshSetVertexColor() = default;
  // Copies the editor data only.
  MeshSetVertexColor(const MeshSetVertexColor& other)
      : Cloneable(other), useMesh(other.useMesh), vertexColor(other.vertexColor), isKeepUpdate(other.isKeepUpdate) {}

  // Editor data
  std::shared_ptr<render::Mesh> useMesh;
  engine::Color vertexColor = engine::Color::White();
  bool isKeepUpdate = false;

  // State
  engine::Color applyColor = engine::Color::White();
  std::shared_ptr<render::Mesh> mesh;
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Color> colors;
  // Times the colours went to the mesh.
  int appliedCount = 0;

  void Apply();

 protected:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace gameplay

#pragma once
// Draws a mesh with one material per sub-mesh under its node's transform. Mesh() is the shared mesh;
// OwnMesh() copies it on first call and keeps the copy (one player's vertex colours stay its own).
#include <memory>

#include "platform/render/mesh/Mesh.h"
#include "platform/render/scene/Renderer.h"

namespace render {

class MeshRenderer : public engine::Cloneable<MeshRenderer, Renderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  const std::shared_ptr<render::Mesh>& Mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<render::Mesh> mesh);
  std::shared_ptr<render::Mesh> OwnMesh();

  // The 8 corners of the mesh's local bounds under the node's local-to-world, boxed.
  engine::Bounds Bounds() const override;
  void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) const override;

  // The box of `local` under `matrix`.
  static engine::Bounds TransformBounds(const engine::Bounds& local, const engine::Mat4& matrix);

 private:
  std::shared_ptr<render::Mesh> mesh_;
  bool ownsMesh_ = false;
};

}  // namespace render

/*
 * Turns a mesh and its materials into one draw item per drawable sub-mesh, and boxes the mesh in
 * world space. The mesh is shared until OwnMesh() replaces it with a private copy, tracked by
 * ownsMesh_.
 */
#include "platform/render/scene/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/scene/Transform.h"

namespace render {

using engine::Vec3;

// ownsMesh_ stays false here, so the new renderer's first OwnMesh() makes its own copy.
MeshRenderer::MeshRenderer(const MeshRenderer& other) : Cloneable(other), mesh_(other.mesh_) {}

void MeshRenderer::SetMesh(std::shared_ptr<render::Mesh> mesh) {
  mesh_ = std::move(mesh);
  // The mesh passed in may have other users, so the next OwnMesh() must copy again.
  ownsMesh_ = false;
}

std::shared_ptr<render::Mesh> MeshRenderer::OwnMesh() {
  if (mesh_ != nullptr && !ownsMesh_) {
    mesh_ = std::make_shared<render::Mesh>(*mesh_);
    ownsMesh_ = true;
  }
  return mesh_;
}

engine::Bounds MeshRenderer::TransformBounds(const engine::Bounds& local, const engine::Mat4& matrix) {
  const Vec3 min = local.Min(), max = local.Max();
  Vec3 lo = matrix.MultiplyPoint3x4(min), hi = lo;
  for (int corner = 1; corner < 8; ++corner) {
    // Each bit picks max or min on one axis: corner 5 (binary 101) takes max x, min y, max z.
    const Vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    const Vec3 w = matrix.MultiplyPoint3x4(p);
    lo = Vec3::Min(lo, w);
    hi = Vec3::Max(hi, w);
  }
  engine::Bounds out;
  out.SetMinMax(lo, hi);
  return out;
}

engine::Bounds MeshRenderer::Bounds() const {
  const engine::Mat4 matrix = GetTransform().LocalToWorldMatrix();
  if (mesh_ == nullptr) return engine::Bounds(matrix.GetPosition(), Vec3::Zero());
  return TransformBounds(mesh_->LocalBounds(), matrix);
}

void MeshRenderer::CollectDraws(const CameraView& /*view*/, std::vector<DrawItem>& out) const {
  if (mesh_ == nullptr) return;
  const engine::Mat4 matrix = GetTransform().LocalToWorldMatrix();
  const auto& materials = Materials();
  // Sub-meshes beyond the material list are not drawn, nor are surplus materials.
  const int count = std::min(mesh_->SubMeshCount(), static_cast<int>(materials.size()));
  for (int i = 0; i < count; ++i) {
    const auto& material = materials[static_cast<std::size_t>(i)];
    if (material == nullptr || mesh_->Triangles(i).empty()) continue;
    out.push_back(MakeItem(mesh_, i, material, matrix));
  }
}

}  // namespace render

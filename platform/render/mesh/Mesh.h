#pragma once
// Triangle geometry: positions, normals, UVs, RGBA8 colours and sub-meshes of 32-bit triangle lists, with
// local bounds recalculated whenever positions change. Attribute arrays are empty or as long as the
// positions. Front faces are clockwise as seen from the front (left-handed).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/render/core/GpuHandle.h"

namespace render {

class Mesh {
 public:
  struct MergeEntry {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    engine::Mat4 matrix;
  };

  Mesh();
  // Same geometry, a new id, no GPU side.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  std::uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<engine::Vec3>& Positions() const { return positions_; }
  const std::vector<engine::Vec3>& Normals() const { return normals_; }
  const std::vector<engine::Vec2>& UVs() const { return uvs_; }
  const std::vector<engine::Color32>& Colors() const { return colors_; }
  std::size_t VertexCount() const { return positions_.size(); }

  // Attribute arrays of another length than the positions throw engine::Error.
  void SetPositions(std::vector<engine::Vec3> positions);
  void SetNormals(std::vector<engine::Vec3> normals);
  void SetUVs(std::vector<engine::Vec2> uvs);
  void SetColors(std::vector<engine::Color32> colors);
  // Every vertex the same colour.
  void SetColor(engine::Color32 color);

  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  const std::vector<std::uint32_t>& Triangles(int subMesh = 0) const;
  // A count that is not a multiple of 3, or an index past the vertices, throws engine::Error.
  void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  std::size_t IndexCount() const;

  const engine::Bounds& LocalBounds() const { return bounds_; }
  void RecalculateBounds();
  // Area-weighted face normals averaged per vertex.
  void RecalculateNormals();
  void Clear();

  // One mesh of the entries' sub-meshes: positions by each matrix, normals by its inverse transpose
  // (renormalised), colours and UVs copied, indices offset. All into sub-mesh 0, or one sub-mesh per
  // entry. An entry's whole vertex list is copied. Missing attributes are filled (normals zero, UVs
  // zero, colours white) when another entry has them.
  static std::shared_ptr<Mesh> Merge(std::span<const MergeEntry> entries, bool mergeSubMeshes = true);

  // Bumped by every change, so a device knows when to send the mesh again.
  std::uint64_t Version() const { return version_; }
  // Device-internal.
  GpuHandle& Gpu() const { return gpu_; }

 private:
  void CheckLength(std::size_t length, const char* what) const;
  void Changed() { ++version_; }

  std::uint64_t id_;
  std::string name_;
  std::vector<engine::Vec3> positions_;
  std::vector<engine::Vec3> normals_;
  std::vector<engine::Vec2> uvs_;
  std::vector<engine::Color32> colors_;
  std::vector<std::vector<std::uint32_t>> subMeshes_;
  engine::Bounds bounds_;
  std::uint64_t version_ = 1;
  mutable GpuHandle gpu_;
};

}  // namespace render

/*
 * Holds and edits triangle geometry, keeping the arrays consistent so that later steps can index
 * them without checking again. Positions come first: attribute lengths and triangle indices are
 * checked against them, so a builder sets positions before the rest. Setters that can reject input
 * do so before storing it, which leaves the mesh as it was after a throw. Merge assembles a new
 * mesh and fills its arrays directly.
 */
#include "platform/render/mesh/Mesh.h"

#include <string>

#include "platform/engine/core/Error.h"
#include "platform/render/core/ResourceId.h"

namespace render {

using engine::Vec3;

Mesh::Mesh() : id_(ResourceId::Next()), subMeshes_(1) {}

// version_ and gpu_ keep their own initialisers, so the copy counts versions from 1 again.
Mesh::Mesh(const Mesh& other)
    : id_(ResourceId::Next()),
      name_(other.name_),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

// Length 0 passes for any vertex count, because an empty array means the attribute is absent. With
// 24 vertices, 0 and 24 pass and 23 throws.
void Mesh::CheckLength(std::size_t length, const char* what) const {
  if (length != 0 && length != positions_.size()) {
    throw engine::Error(std::string("Mesh ") + what + ": " + std::to_string(length) + " values for " +
                        std::to_string(positions_.size()) + " vertices");
  }
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
  // Compared before the move, while the old count is still known.
  const bool sameCount = positions.size() == positions_.size();
  positions_ = std::move(positions);
  if (!sameCount) {
    // The other attributes no longer match; an index past the new end would be unsafe.
    if (!normals_.empty()) normals_.resize(positions_.size());
    if (!uvs_.empty()) uvs_.resize(positions_.size());
    if (!colors_.empty()) colors_.resize(positions_.size(), engine::Color32(255, 255, 255, 255));
    // One index past the end empties the whole sub-mesh. Going from 4 vertices to 3 clears {0, 1,
    // 2, 0, 2, 3} entirely, including its first triangle.
    for (auto& indices : subMeshes_) {
      for (std::uint32_t i : indices) {
        if (i >= positions_.size()) {
          // Clearing invalidates the loop's iterators, so the break must follow at once.
          indices.clear();
          break;
        }
      }
    }
  }
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  CheckLength(normals.size(), "normals");
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUVs(std::vector<engine::Vec2> uvs) {
  CheckLength(uvs.size(), "UVs");
  uvs_ = std::move(uvs);
  Changed();
}

void Mesh::SetColors(std::vector<engine::Color32> colors) {
  CheckLength(colors.size(), "colours");
  colors_ = std::move(colors);
  Changed();
}

// With no vertices yet the colours stay empty, and a later SetPositions does not create them.
void Mesh::SetColor(engine::Color32 color) {
  colors_.assign(positions_.size(), color);
  Changed();
}

// Shrinking drops the last triangle lists. Sub-mesh 0 remains, since counts below 1 become 1.
void Mesh::SetSubMeshCount(int count) {
  if (count < 1) count = 1;
  subMeshes_.resize(static_cast<std::size_t>(count));
  Changed();
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount()) {
    throw engine::Error("Mesh sub-mesh " + std::to_string(subMesh) + " out of range");
  }
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (subMesh < 0 || subMesh >= SubMeshCount()) {
    throw engine::Error("Mesh sub-mesh " + std::to_string(subMesh) + " out of range");
  }
  if (indices.size() % 3 != 0) throw engine::Error("Mesh triangles: the index count is not a multiple of 3");
  // RecalculateNormals and Merge index the vertices unchecked and rely on this test.
  for (std::uint32_t i : indices) {
    if (i >= positions_.size()) throw engine::Error("Mesh triangles: index " + std::to_string(i) + " past the vertices");
  }
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
  Changed();
}

std::size_t Mesh::IndexCount() const {
  std::size_t n = 0;
  for (const auto& s : subMeshes_) n += s.size();
  return n;
}

// Leaves the version alone; SetPositions and Merge call Changed afterwards.
void Mesh::RecalculateBounds() {
  if (positions_.empty()) {
    bounds_ = engine::Bounds();
    return;
  }
  // Starting from a vertex rather than zero keeps the origin out of the box when the mesh lies
  // away from it.
  Vec3 min = positions_[0], max = positions_[0];
  for (const Vec3& p : positions_) {
    min = Vec3::Min(min, p);
    max = Vec3::Max(max, p);
  }
  bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> sums(positions_.size());
  for (const auto& indices : subMeshes_) {
    // Written as t + 2 < size because size - 2 would wrap around on an empty list.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      const Vec3 a = positions_[indices[t]], b = positions_[indices[t + 1]], c = positions_[indices[t + 2]];
      // Clockwise front faces in a left-handed world: (b - a) × (c - a) points out of the front.
      const Vec3 n = Vec3::Cross(b - a, c - a);
      sums[indices[t]] += n;
      sums[indices[t + 1]] += n;
      sums[indices[t + 2]] += n;
    }
  }
  for (Vec3& n : sums) n = n.Normalized();
  normals_ = std::move(sums);
  Changed();
}

void Mesh::Clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  subMeshes_.assign(1, {});
  bounds_ = engine::Bounds();
  Changed();
}

// Works in two passes: the first checks the entries and adds up the vertices, the second appends
// them. Indices shift by the vertices already written, so after an entry of 4 vertices, index 0 of
// the next becomes 4.
std::shared_ptr<Mesh> Mesh::Merge(std::span<const MergeEntry> entries, bool mergeSubMeshes) {
  bool anyNormals = false, anyUVs = false, anyColors = false;
  std::size_t vertexTotal = 0;
  for (const MergeEntry& e : entries) {
    if (e.mesh == nullptr) throw engine::Error("Mesh::Merge: an entry has no mesh");
    e.mesh->Triangles(e.subMesh);  // range check before anything is built
    anyNormals |= !e.mesh->normals_.empty();
    anyUVs |= !e.mesh->uvs_.empty();
    anyColors |= !e.mesh->colors_.empty();
    vertexTotal += e.mesh->positions_.size();
  }
  // Indices are 32-bit, so a larger total could not be addressed.
  if (vertexTotal > 0xFFFFFFFFu) throw engine::Error("Mesh::Merge: too many vertices");

  auto out = std::make_shared<Mesh>();
  std::vector<Vec3> positions, normals;
  std::vector<engine::Vec2> uvs;
  std::vector<engine::Color32> colors;
  positions.reserve(vertexTotal);
  if (anyNormals) normals.reserve(vertexTotal);
  if (anyUVs) uvs.reserve(vertexTotal);
  if (anyColors) colors.reserve(vertexTotal);
  std::vector<std::vector<std::uint32_t>> subMeshes(mergeSubMeshes ? 1 : entries.size());

  for (std::size_t k = 0; k < entries.size(); ++k) {
    const MergeEntry& e = entries[k];
    const Mesh& m = *e.mesh;
    const auto base = static_cast<std::uint32_t>(positions.size());
    // Keeps normals perpendicular under uneven scale. Scaling x by 2 turns the normal (1, 1, 0)
    // into (0.5, 1, 0), still at right angles to the stretched edge (2, -1, 0).
    const engine::Mat4 normalMatrix = e.matrix.Inverse().Transpose();
    for (std::size_t i = 0; i < m.positions_.size(); ++i) {
      positions.push_back(e.matrix.MultiplyPoint3x4(m.positions_[i]));
      if (anyNormals) {
        normals.push_back(m.normals_.empty() ? Vec3::Zero() : normalMatrix.MultiplyVector(m.normals_[i]).Normalized());
      }
      if (anyUVs) uvs.push_back(m.uvs_.empty() ? engine::Vec2::Zero() : m.uvs_[i]);
      if (anyColors) colors.push_back(m.colors_.empty() ? engine::Color32(255, 255, 255, 255) : m.colors_[i]);
    }
    auto& target = subMeshes[mergeSubMeshes ? 0 : k];
    for (std::uint32_t index : m.Triangles(e.subMesh)) target.push_back(base + index);
  }
  out->positions_ = std::move(positions);
  out->normals_ = std::move(normals);
  out->uvs_ = std::move(uvs);
  out->colors_ = std::move(colors);
  out->subMeshes_ = std::move(subMeshes);
  // Without entries, one sub-mesh per entry gives none, but a mesh needs at least sub-mesh 0.
  if (out->subMeshes_.empty()) out->subMeshes_.resize(1);
  out->RecalculateBounds();
  out->Changed();
  return out;
}

}  // namespace render

/*
 * Collects vertices and per-texture index lists, then derives byte colours and bounds. Finish must
 * run after the last vertex change, since later edits do not update what it computed.
 */
#include "platform/ui/graphic/UiMesh.h"

namespace ui {

void UiMesh::Finish() {
  bytes.resize(vertices.size());
  // Starts from the first vertex, not zero, so a mesh away from the origin gets tight bounds.
  min = max = vertices.empty() ? engine::Vec2{} : engine::Vec2{vertices[0].position.x, vertices[0].position.y};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const UiVertex& v = vertices[i];
    bytes[i] = engine::Color32(v.color);
    min = engine::Vec2::Min(min, {v.position.x, v.position.y});
    max = engine::Vec2::Max(max, {v.position.x, v.position.y});
  }
}

bool UiMesh::Empty() const {
  for (const UiMeshPart& p : parts) {
    if (!p.indices.empty()) return false;
  }
  return true;
}

// Looks at the last part alone, to preserve drawing order: textures A, B, A make three parts. A
// later call that adds a part can invalidate the returned reference.
UiMeshPart& UiMesh::PartFor(const std::shared_ptr<render::TextureBase>& texture) {
  if (parts.empty() || parts.back().texture != texture) parts.push_back({texture, {}});
  return parts.back();
}

void UiMesh::AddQuad(UiMeshPart& part, const UiVertex& v0, const UiVertex& v1, const UiVertex& v2,
                     const UiVertex& v3) {
  const std::uint32_t i = AddVertex(v0);
  AddVertex(v1);
  AddVertex(v2);
  AddVertex(v3);
  // Two triangles sharing the diagonal from v0 to v2.
  part.indices.insert(part.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void UiMesh::AddTriangle(UiMeshPart& part, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const std::uint32_t i = AddVertex(a);
  AddVertex(b);
  AddVertex(c);
  part.indices.insert(part.indices.end(), {i, i + 1, i + 2});
}

}  // namespace ui

#pragma once
// A graphic's mesh in its local space: vertices shared by parts, each part a list of triangles drawn
// with one texture (null: white), in order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/ui/graphic/UiVertex.h"

namespace render {
class TextureBase;
}

namespace ui {

struct UiMeshPart {
  std::shared_ptr<render::TextureBase> texture;
  std::vector<std::uint32_t> indices;
};

class UiMesh {
 public:
  std::vector<UiVertex> vertices;
  std::vector<UiMeshPart> parts;
  // The vertex colours as bytes and the vertices' bounds, made once the mesh is complete (Finish).
  std::vector<engine::Color32> bytes;
  engine::Vec2 min{};
  engine::Vec2 max{};

  void Clear() {
    vertices.clear();
    parts.clear();
    bytes.clear();
  }
  void Finish();
  bool Empty() const;
  // The last part when it has this texture, else a new one.
  UiMeshPart& PartFor(const std::shared_ptr<render::TextureBase>& texture);
  // Corners lower left, upper left, upper right, lower right.
  void AddQuad(UiMeshPart& part, const UiVertex& v0, const UiVertex& v1, const UiVertex& v2, const UiVertex& v3);
  void AddTriangle(UiMeshPart& part, const UiVertex& a, const UiVertex& b, const UiVertex& c);
  std::uint32_t AddVertex(const UiVertex& v) {
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
};

}  // namespace ui

/*
 * Doubles the mesh with a shifted, recoloured copy that draws first. Property changes mark the
 * node's graphic dirty, and its next rebuild calls ModifyMesh. Stacked effects compound, since a
 * later one also copies the earlier one's output: 4 vertices become 8, then 16.
 */
#include "platform/ui/graphic/Shadow.h"
#include "platform/engine/scene/Node.h"

#include "platform/ui/graphic/Graphic.h"

namespace ui {

void Shadow::SetEffectColor(engine::Color color) {
  if (color.r == effectColor_.r && color.g == effectColor_.g && color.b == effectColor_.b && color.a == effectColor_.a) {
    return;
  }
  effectColor_ = color;
  Dirty();
}

void Shadow::SetEffectDistance(engine::Vec2 distance) {
  if (distance.x == effectDistance_.x && distance.y == effectDistance_.y) return;
  effectDistance_ = distance;
  Dirty();
}

void Shadow::Dirty() {
  if (OwnerEngine() == nullptr) return;
  if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Shadow::ModifyMesh(UiMesh& mesh, const Graphic& /*graphic*/) {
  // Fixed before appending, so the loop copies the original vertices and not its own output.
  const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
  if (count == 0) return;
  mesh.vertices.reserve(mesh.vertices.size() * 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    UiVertex v = mesh.vertices[i];
    v.position.x += effectDistance_.x;
    v.position.y += effectDistance_.y;
    v.color = {effectColor_.r, effectColor_.g, effectColor_.b, effectColor_.a * v.color.a};
    mesh.vertices.push_back(v);
  }
  std::vector<UiMeshPart> shadows;
  shadows.reserve(mesh.parts.size());
  for (const UiMeshPart& p : mesh.parts) {
    UiMeshPart s{p.texture, p.indices};
    // Copies sit count places after their originals: with 4 vertices, triangle 0, 1, 2 becomes 4,
    // 5, 6.
    for (std::uint32_t& i : s.indices) i += count;
    shadows.push_back(std::move(s));
  }
  // Parts draw in order, so the originals must follow the shadows to appear on top.
  shadows.insert(shadows.end(), mesh.parts.begin(), mesh.parts.end());
  mesh.parts = std::move(shadows);
}

}  // namespace ui

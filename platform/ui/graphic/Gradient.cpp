/*
 * Tints a graphic's mesh with a blend of two colours across its rectangle; a setter that changes a
 * value marks the vertices dirty.
 */
#include "platform/ui/graphic/Gradient.h"
#include "platform/engine/scene/Node.h"

#include "platform/engine/math/Mathf.h"
#include "platform/ui/graphic/Graphic.h"

namespace ui {
namespace {

bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void Gradient::SetVertex1(engine::Color color) {
  if (Same(color, vertex1_)) return;
  vertex1_ = color;
  Dirty();
}

void Gradient::SetVertex2(engine::Color color) {
  if (Same(color, vertex2_)) return;
  vertex2_ = color;
  Dirty();
}

void Gradient::SetDirection(GradientDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  Dirty();
}

void Gradient::Dirty() {
  // Without an engine nothing is marked, but the new value is kept for the next ModifyMesh.
  if (OwnerEngine() == nullptr) return;
  if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Gradient::ModifyMesh(UiMesh& mesh, const Graphic& graphic) {
  const engine::Rect r = graphic.LocalRect();
  for (UiVertex& v : mesh.vertices) {
    engine::Color at;
    if (direction_ == GradientDirection::Vertical) {
      // With YMin -50 and height 100, a vertex at y = 25 gives t = 0.75, three quarters of the way
      // to vertex1. A flat rectangle takes vertex2 throughout.
      const float t = r.height != 0.0f ? engine::Mathf::Clamp01((v.position.y - r.YMin()) / r.height) : 0.0f;
      at = engine::Color::LerpUnclamped(vertex2_, vertex1_, t);
    } else {
      const float t = r.width != 0.0f ? engine::Mathf::Clamp01((v.position.x - r.XMin()) / r.width) : 0.0f;
      at = engine::Color::LerpUnclamped(vertex1_, vertex2_, t);
    }
    // Multiplying keeps the colour the vertex already had as a base.
    v.color = v.color * at;
  }
}

}  // namespace ui

#include "platform/ui/graphic/Graphic.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/graphic/MeshModifier.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace ui {

// Copies the settings alone. The mesh, dirty flag, scale and registration keep their defaults, so
// a copy starts dirty and unregistered and builds its own mesh.
Graphic::Graphic(const Graphic& other)
    : UiBehaviour(other),
      raycastTarget(other.raycastTarget),
      color_(other.color_),
      tint_(other.tint_),
      material_(other.material_) {}

void Graphic::SetColor(engine::Color color) {
  if (color.r == color_.r && color.g == color_.g && color.b == color_.b && color.a == color_.a) return;
  color_ = color;
  dirty_ = true;
}

// Leaves the mesh valid, since no vertex is computed from the material.
void Graphic::SetMaterial(std::shared_ptr<const render::Material> material) { material_ = std::move(material); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetNode()); }

void Graphic::SetLayoutDirty() {
  if (engine::RectTransform* rect = Rect()) LayoutRebuilder::MarkForRebuild(*rect);
}

void Graphic::SetMeshScale(float scale) {
  if (scale == meshScale_) return;
  meshScale_ = scale;
  if (DependsOnScale()) dirty_ = true;
}

engine::Rect Graphic::LocalRect() const {
  const engine::RectTransform* rect = Rect();
  return rect != nullptr ? RectLayout::LocalRect(*rect) : engine::Rect{};
}

bool Graphic::HitLocal(engine::Vec2 local) const {
  const engine::RectTransform* rect = Rect();
  return rect != nullptr && RectLayout::SyncedLocalRect(*rect).Contains(local, true);
}

const UiMesh& Graphic::Mesh() {
  if (!dirty_) return mesh_;
  dirty_ = false;
  mesh_.Clear();
  PopulateMesh(mesh_);
  for (const auto& c : GetNode().Components()) {
    if (!ComponentRoles::Enabled(*c, ComponentRole::kMeshModifier)) continue;
    MeshModifier* modifier = ComponentRoles::Modifier(*c);
    try {
      modifier->ModifyMesh(mesh_, *this);
    } catch (...) {
      engine::Log::Exception(std::current_exception(), c.get());
    }
  }
  mesh_.Finish();
  return mesh_;
}

void Graphic::PopulateMesh(UiMesh& mesh) {
  const engine::Rect r = LocalRect();
  UiMeshPart& part = mesh.PartFor(MainTexture());
  mesh.AddQuad(part, {{r.XMin(), r.YMin(), 0.0f}, color_, {0.0f, 0.0f}},
               {{r.XMin(), r.YMax(), 0.0f}, color_, {0.0f, 1.0f}},
               {{r.XMax(), r.YMax(), 0.0f}, color_, {1.0f, 1.0f}},
               {{r.XMax(), r.YMin(), 0.0f}, color_, {1.0f, 0.0f}});
}

void Graphic::OnEnable() {
  registered_ = true;
  dirty_ = true;
  SetLayoutDirty();
}

void Graphic::OnDisable() {
  registered_ = false;
  SetLayoutDirty();
}

}  // namespace ui

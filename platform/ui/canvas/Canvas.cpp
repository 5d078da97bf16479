#include "platform/ui/canvas/Canvas.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/ui/canvas/CanvasScale.h"
#include "platform/ui/canvas/WorldCanvasRenderer.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/core/UiNotify.h"
#include "platform/ui/core/UiSystem.h"

namespace ui {

// Copies the authored settings only; scale, size and registration start at their defaults until
// the copy is enabled itself.
Canvas::Canvas(const Canvas& other)
    : engine::Cloneable<Canvas, UiBehaviour>(other),
      renderMode(other.renderMode),
      overrideSorting(other.overrideSorting),
      sortingOrder(other.sortingOrder) {}

Canvas* Canvas::Of(const engine::Node& node) {
  for (const engine::Node* n = &node; n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (ComponentRoles::Enabled(*c, ComponentRole::kCanvas)) return static_cast<Canvas*>(c.get());
    }
  }
  return nullptr;
}

// The search starts at the parent, so the canvas's own enabled state plays no part.
bool Canvas::IsRootCanvas() const {
  const engine::Node* parent = GetNode().Parent();
  return parent == nullptr || Of(*parent) == nullptr;
}

// Jumps from canvas to canvas: for A above B above C, starting at C, Of gives B, then A, then
// nothing, and A is returned.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (const engine::Node* n = GetNode().Parent(); n != nullptr; n = n->Parent()) {
    if (Canvas* c = Of(*n)) {
      root = c;
      n = &c->GetNode();
    } else {
      break;
    }
  }
  return root;
}

// Nested canvases do not maintain their own `scaleFactor_`, hence the detour to the root. The cast
// only serves the non-const RootCanvas.
float Canvas::ScaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
  return root->scaleFactor_;
}

bool Canvas::HasWorldRenderer() {
  if (const engine::Component* known = worldRenderer_.Get()) {
    for (const auto& c : GetNode().Components()) {
      if (c.get() == known) return true;
    }
  }
  WorldCanvasRenderer* found = GetComponent<WorldCanvasRenderer>();
  worldRenderer_ = engine::Ref<engine::Component>(found);
  return found != nullptr;
}

void Canvas::UpdateRoot() {
  // A world-space root draws in the 3D pass.
  if (renderMode == RenderMode::WorldSpace && IsRootCanvas() && OwnerEngine() != nullptr && !HasWorldRenderer()) {
    worldRenderer_ = engine::Ref<engine::Component>(GetNode().AddComponent<WorldCanvasRenderer>());
  }
  engine::RectTransform* rect = Rect();
  if (rect == nullptr || !IsRootOverlay()) return;
  engine::Engine* engine = OwnerEngine();
  if (engine == nullptr) return;
  const engine::Vec2Int screen = render::RenderWorld::Of(*engine).ScreenSize();
  float scale = 1.0f;
  if (const CanvasScale* scaler = GetComponent<CanvasScale>(); scaler != nullptr && scaler->Enabled()) {
    scale = scaler->ScaleFactorFor(screen);
  }
  if (!(scale > 0.0f)) scale = 1.0f;
  scaleFactor_ = scale;
  size_ = {static_cast<float>(screen.x) / scale, static_cast<float>(screen.y) / scale};
  // Its stored values say what it is; the layout reads the size from the canvas.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {0.0f, 0.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = size_;
  rect->anchoredPosition3D = {};
  const engine::Vec3 centre{static_cast<float>(screen.x) * 0.5f, static_cast<float>(screen.y) * 0.5f, 0.0f};
  const engine::Vec3 scale3{scale, scale, scale};
  engine::Vec3 position = centre;
  engine::Quat rotation = engine::Quat::Identity();
  engine::Vec3 localScale = scale3;
  if (const engine::Transform* parent = rect->Parent()) {
    position = parent->InverseTransformPoint(centre);
    rotation = engine::Quat::Inverse(parent->Rotation());
    const engine::Vec3 lossy = parent->LossyScale();
    localScale = {lossy.x != 0.0f ? scale / lossy.x : 0.0f, lossy.y != 0.0f ? scale / lossy.y : 0.0f,
                  lossy.z != 0.0f ? scale / lossy.z : 0.0f};
  }
  const engine::Vec3 p = rect->LocalPosition();
  if (p.x != position.x || p.y != position.y || p.z != position.z) rect->SetLocalPosition(position);
  if (!(rect->LocalRotation() == rotation)) rect->SetLocalRotation(rotation);
  const engine::Vec3 s = rect->LocalScale();
  if (s.x != localScale.x || s.y != localScale.y || s.z != localScale.z) rect->SetLocalScale(localScale);
  RectLayout::Sync(*rect);
}

void Canvas::OnEnable() {
  UiSystem::For(*this).AddCanvas(*this);
  // UpdateRoot comes before the notice, so those told already find the new scale and size.
  registered_ = true;
  UpdateRoot();
  UiNotify::CanvasHierarchyChanged(GetNode());
}

void Canvas::OnDisable() {
  UiSystem::For(*this).RemoveCanvas(*this);
  registered_ = false;
  UiNotify::CanvasHierarchyChanged(GetNode());
  // Below, a nested canvas may have become a root.
  if (engine::RectTransform* rect = Rect()) RectLayout::Sync(*rect, true);
}

void Canvas::OnParentChanged() { UpdateRoot(); }

}  // namespace ui

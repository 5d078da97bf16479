/*
 * Walks each root canvas's node tree depth-first and files every graphic it accepts into a layer
 * with the state gathered on the way down. That state (matrix, canvas, group alpha, clip,
 * blocking, layer index) is passed by value, so a change made at a node reaches its subtree but
 * not its siblings. Layers are appended in the order the walk meets them and sorted at the end,
 * which keeps the walk free of any ordering work. Collect starts from the root's real matrix,
 * CollectLocal from identity.
 */
#include "platform/ui/canvas/DrawOrder.h"

#include <algorithm>

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphic/Graphic.h"

namespace ui {
namespace {

struct WalkState {
  engine::Mat4 world;
  Canvas* canvas = nullptr;
  float alpha = 1.0f;
  std::optional<engine::Rect> clip;
  bool blocked = false;
  // An index, not a pointer: a nested canvas may grow the layers vector during the walk and move
  // its elements.
  std::size_t layer = 0;
};

// No value means no clipping. Rectangles that don't meet give a zero-sized one, so nothing shows
// instead of everything: x 0..10 with 20..30 gives xMin 20 and xMax 10, raised to 20.
std::optional<engine::Rect> Intersect(const std::optional<engine::Rect>& a, const engine::Rect& b) {
  if (!a.has_value()) return b;
  const float xMin = std::max(a->XMin(), b.XMin()), yMin = std::max(a->YMin(), b.YMin());
  const float xMax = std::min(a->XMax(), b.XMax()), yMax = std::min(a->YMax(), b.YMax());
  return engine::Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

class Walker {
 public:
  std::vector<DrawLayer> layers;

  void Root(Canvas& canvas, const engine::Mat4& matrix) {
    layers.push_back({&canvas, canvas.sortingOrder, {}});
    WalkState st;
    st.world = matrix;
    st.layer = layers.size() - 1;
    Visit(canvas.GetNode(), st);
  }

 private:
  // One buffer reused by all the nodes of the walk. A child's visit overwrites it, so every loop
  // that reads it must come before the recursion.
  std::vector<std::uint16_t> roles_;

  void Visit(engine::Node& node, WalkState st) {
    const auto& components = node.Components();
    roles_.clear();
    for (const auto& c : components) roles_.push_back(ComponentRoles::Of(*c).bits);
    auto enabled = [&](std::size_t i) {
      return (roles_[i] & ComponentRole::kBehaviour) == 0 || static_cast<const engine::Behaviour*>(components[i].get())->Enabled();
    };
    for (std::size_t i = 0; i < components.size(); ++i) {
      if ((roles_[i] & ComponentRole::kCanvas) == 0 || !enabled(i)) continue;
      auto* canvas = static_cast<Canvas*>(components[i].get());
      // The root's layer was already pushed by Root, so only a canvas found below another one
      // opens a new layer. Clip and blocking start afresh there, while the group alpha carries on.
      if (canvas->overrideSorting && st.canvas != nullptr) {
        layers.push_back({canvas, canvas->sortingOrder, {}});
        st.layer = layers.size() - 1;
        st.clip.reset();
        st.blocked = false;
      } else if (st.canvas == nullptr) {
        st.clip.reset();
        st.blocked = false;
      }
      st.canvas = canvas;
      break;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
      if ((roles_[i] & ComponentRole::kGroup) == 0 || !enabled(i)) continue;
      const auto* group = static_cast<const CanvasGroup*>(components[i].get());
      // Nested alphas multiply: 0.5 inside 0.5 gives 0.25, or 0.5 again when the inner group
      // ignores its parents.
      if (group->IgnoreParentGroups()) {
        st.alpha = group->Alpha();
        st.blocked = !group->BlocksRaycasts();
      } else {
        st.alpha *= group->Alpha();
        st.blocked = st.blocked || !group->BlocksRaycasts();
      }
    }
    // Masks are taken before graphics, so a node's own graphics are clipped too; several masks
    // narrow each other.
    for (std::size_t i = 0; i < components.size(); ++i) {
      if ((roles_[i] & ComponentRole::kMask) == 0 || !enabled(i)) continue;
      st.clip = Intersect(st.clip, static_cast<const RectMask*>(components[i].get())->ScreenRectUnder(st.world));
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
      if ((roles_[i] & ComponentRole::kGraphic) == 0 || !enabled(i)) continue;
      auto* graphic = static_cast<Graphic*>(components[i].get());
      if (graphic->IsDestroyQueued()) continue;
      layers[st.layer].entries.push_back({graphic, st.canvas, st.world, st.alpha, st.clip, st.blocked});
    }
    for (std::size_t i = 0; i < node.Children().size(); ++i) {
      engine::Node& child = *node.Children()[i];
      if (!child.ActiveInHierarchy() || child.IsDestroyQueued()) continue;
      const engine::Transform& t = child.GetTransform();
      WalkState next = st;
      // The matrix is built from the parent's on the way down, so under CollectLocal it stays
      // relative to the canvas.
      next.world = st.world * engine::Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
      Visit(child, next);
    }
  }
};

}  // namespace

std::vector<DrawLayer> DrawOrder::Collect(UiSystem& system) {
  Walker walker;
  for (Canvas* root : system.RootOverlays()) walker.Root(*root, root->GetTransform().LocalToWorldMatrix());
  // The sort has to be stable: orders 0, 5, 0 become 0, 0, 5 with the two zeros still in the order
  // they were met.
  std::stable_sort(walker.layers.begin(), walker.layers.end(),
                   [](const DrawLayer& a, const DrawLayer& b) { return a.sortingOrder < b.sortingOrder; });
  return std::move(walker.layers);
}

std::vector<DrawLayer> DrawOrder::CollectLocal(Canvas& root) {
  Walker walker;
  walker.Root(root, engine::Mat4::Identity());
  std::stable_sort(walker.layers.begin(), walker.layers.end(),
                   [](const DrawLayer& a, const DrawLayer& b) { return a.sortingOrder < b.sortingOrder; });
  return std::move(walker.layers);
}

}  // namespace ui

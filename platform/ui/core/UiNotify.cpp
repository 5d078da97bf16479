/*
 * Passes one change on a node to the UI behaviours it concerns, on that node alone or across its
 * subtree. The entry points return early for a node in no scene, then give a small callback to one
 * shared walker. A size change also travels upward, asking for a layout rebuild when the parent
 * arranges its children.
 */
#include "platform/ui/core/UiNotify.h"

#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace ui {
namespace {

template <class Fn>
void Each(engine::Node& node, bool subtree, Fn&& fn) {
  // Targets are gathered before the first call, because a callback may add, remove or destroy
  // components and so upset a loop over the live list.
  std::vector<engine::Ref<UiBehaviour>> targets;
  if (subtree) {
    for (UiBehaviour* b : node.GetComponentsInChildren<UiBehaviour>(true)) targets.emplace_back(b);
  } else {
    for (const auto& c : node.Components()) {
      // The unchecked cast relies on the kUi role being given only to components that derive from
      // UiBehaviour.
      if (ComponentRoles::Of(*c).Is(ComponentRole::kUi)) targets.emplace_back(static_cast<UiBehaviour*>(c.get()));
    }
  }
  for (const auto& ref : targets) {
    UiBehaviour* b = ref.Get();
    if (b == nullptr || b->IsDestroyQueued()) continue;
    try {
      fn(*b);
    } catch (...) {
      engine::Log::Exception(std::current_exception(), b);
    }
  }
}

}  // namespace

void UiNotify::RectSizeChanged(engine::Node& node) {
  if (node.GetScene() == nullptr) return;
  Each(node, false, [](UiBehaviour& b) { b.OnRectSizeChanged(); });
  // A group places its children by their sizes.
  if (engine::Node* parent = node.Parent()) {
    for (const auto& c : parent->Components()) {
      // One enabled group on an active parent is enough, so the node is marked at most once here.
      if (!ComponentRoles::Enabled(*c, ComponentRole::kLayoutGroup) || !parent->ActiveInHierarchy()) continue;
      if (engine::RectTransform* rect = node.GetRectTransform()) LayoutRebuilder::MarkForRebuild(*rect);
      break;
    }
  }
}

void UiNotify::CanvasGroupChanged(engine::Node& root) {
  if (root.GetScene() == nullptr) return;
  Each(root, true, [](UiBehaviour& b) { b.OnCanvasGroupChanged(); });
}

void UiNotify::ParentChanged(engine::Node& root) {
  if (root.GetScene() == nullptr) return;
  Each(root, true, [](UiBehaviour& b) {
    b.OnParentChanged();
    b.OnCanvasGroupChanged();
  });
}

void UiNotify::CanvasHierarchyChanged(engine::Node& root) {
  if (root.GetScene() == nullptr) return;
  Each(root, true, [](UiBehaviour& b) { b.OnCanvasHierarchyChanged(); });
}

}  // namespace ui

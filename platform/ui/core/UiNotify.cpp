#include "platform/ui/core/UiNotify.h"

#include <deque>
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

// Self first, then depth-first pre-order, inactive nodes included.
void CollectSubtree(engine::Node& node, std::vector<engine::Ref<UiBehaviour>>& out) {
  for (const auto& c : node.Components()) {
    if (auto* b = dynamic_cast<UiBehaviour*>(c.get())) out.emplace_back(b);
  }
  for (const auto& child : node.Children()) CollectSubtree(*child, out);
}

// One target list per nesting level (a notified component may re-parent or regroup others), kept
// between calls so that a warm re-parent allocates nothing. Deque: a new level leaves the others in place.
struct TargetLists {
  std::deque<std::vector<engine::Ref<UiBehaviour>>> levels;
  std::size_t depth = 0;
};
thread_local TargetLists targetLists;

template <class Fn>
void Each(engine::Node& node, bool subtree, Fn&& fn) {
  if (targetLists.levels.size() <= targetLists.depth) targetLists.levels.emplace_back();
  std::vector<engine::Ref<UiBehaviour>>& targets = targetLists.levels[targetLists.depth];
  struct Level {
    std::vector<engine::Ref<UiBehaviour>>& targets;
    std::size_t& depth;
    ~Level() {
      targets.clear();
      --depth;
    }
  } level{targets, ++targetLists.depth};
  if (subtree) {
    CollectSubtree(node, targets);
  } else {
    for (const auto& c : node.Components()) {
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

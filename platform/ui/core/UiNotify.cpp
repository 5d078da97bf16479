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

// Trivially destructible, so still readable when an engine is torn down after the thread's own objects
// (an engine held in a static): the lists are gone by then and each call uses one of its own.
thread_local TargetLists* threadLists = nullptr;
thread_local bool threadListsClosed = false;

struct TargetListsOwner {
  ~TargetListsOwner() {
    delete threadLists;
    threadLists = nullptr;
    threadListsClosed = true;
  }
};
thread_local TargetListsOwner threadListsOwner;

TargetLists* Lists() {
  if (threadLists == nullptr && !threadListsClosed) {
    (void)&threadListsOwner;  // made now, so it ends the lists with the thread
    threadLists = new TargetLists();
  }
  return threadLists;
}

class TargetLease {
 public:
  TargetLease() : lists_(Lists()) {
    if (lists_ == nullptr) return;
    if (lists_->levels.size() <= lists_->depth) lists_->levels.emplace_back();
    targets_ = &lists_->levels[lists_->depth++];
  }
  TargetLease(const TargetLease&) = delete;
  TargetLease& operator=(const TargetLease&) = delete;
  ~TargetLease() {
    targets_->clear();
    if (lists_ != nullptr) --lists_->depth;
  }
  std::vector<engine::Ref<UiBehaviour>>& Targets() { return *targets_; }

 private:
  TargetLists* lists_;
  std::vector<engine::Ref<UiBehaviour>> own_;
  std::vector<engine::Ref<UiBehaviour>>* targets_ = &own_;
};

template <class Fn>
void Each(engine::Node& node, bool subtree, Fn&& fn) {
  TargetLease lease;
  std::vector<engine::Ref<UiBehaviour>>& targets = lease.Targets();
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

#include "platform/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/layout/LayoutController.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/LayoutSource.h"

namespace ui {
namespace {

bool Has(const engine::Node& node, std::uint16_t role) {
  for (const auto& c : node.Components()) {
    if (ComponentRoles::Enabled(*c, role)) return true;
  }
  return false;
}

bool HasActiveGroup(const engine::Node& node) { return Has(node, ComponentRole::kLayoutGroup); }
bool HasController(const engine::Node& node) { return Has(node, ComponentRole::kLayoutController); }
bool HasSource(const engine::Node& node) { return Has(node, ComponentRole::kLayoutSource); }

void Calculate(engine::Node& node, bool horizontal) {
  if (!node.ActiveInHierarchy() || !HasSource(node)) return;
  for (std::size_t i = 0; i < node.Children().size(); ++i) {
    engine::Node& child = *node.Children()[i];
    if (child.GetRectTransform() != nullptr) Calculate(child, horizontal);
  }
  for (const auto& c : node.Components()) {
    if (!ComponentRoles::Enabled(*c, ComponentRole::kLayoutSource)) continue;
    LayoutSource* source = ComponentRoles::Source(*c);
    try {
      if (horizontal) {
        source->CalculateLayoutInputHorizontal();
      } else {
        source->CalculateLayoutInputVertical();
      }
    } catch (...) {
      engine::Log::Exception(std::current_exception(), c.get());
    }
  }
}

void Control(engine::Node& node, bool horizontal) {
  if (!node.ActiveInHierarchy() || !HasController(node)) return;
  std::vector<LayoutController*> controllers;
  std::vector<engine::Component*> owners;
  for (const auto& c : node.Components()) {
    if (!ComponentRoles::Enabled(*c, ComponentRole::kLayoutController)) continue;
    controllers.push_back(ComponentRoles::Controller(*c));
    owners.push_back(c.get());
  }
  std::vector<std::size_t> order(controllers.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return controllers[a]->LayoutControllerOrder() < controllers[b]->LayoutControllerOrder();
  });
  for (std::size_t i : order) {
    try {
      if (horizontal) {
        controllers[i]->SetLayoutHorizontal();
      } else {
        controllers[i]->SetLayoutVertical();
      }
    } catch (...) {
      engine::Log::Exception(std::current_exception(), owners[i]);
    }
  }
  for (std::size_t i = 0; i < node.Children().size(); ++i) {
    engine::Node& child = *node.Children()[i];
    if (child.GetRectTransform() != nullptr) Control(child, horizontal);
  }
}

}  // namespace

void LayoutRebuilder::MarkForRebuild(engine::RectTransform& rect) {
  if (rect.IsDestroyed() || rect.GetNode().GetScene() == nullptr) return;
  UiSystem& system = UiSystem::For(rect);
  // Resizing during a pass can come back here through OnRectSizeChanged; accepting it would queue
  // another layout after each one.
  if (system.performingLayout) return;
  engine::RectTransform* root = &rect;
  // If A and B are groups and B sits in A, marking a child of B queues A. The first parent without
  // an enabled group ends the climb.
  for (engine::Node* parent = rect.GetNode().Parent(); parent != nullptr; parent = parent->Parent()) {
    engine::RectTransform* r = parent->GetRectTransform();
    if (r == nullptr || !HasActiveGroup(*parent)) break;
    root = r;
  }
  if (!HasController(root->GetNode())) return;
  for (const auto& queued : system.layoutQueue) {
    if (queued.Get() == root) return;
  }
  system.layoutQueue.emplace_back(root);
}

void LayoutRebuilder::RebuildNow(engine::RectTransform& rect) {
  if (rect.IsDestroyed()) return;
  UiSystem& system = UiSystem::For(rect);
  // Restoring the earlier value, not false, keeps requests blocked when this runs inside another
  // rebuild.
  const bool was = system.performingLayout;
  system.performingLayout = true;
  engine::Node& node = rect.GetNode();
  Calculate(node, true);
  Control(node, true);
  // Heights are calculated only after widths are applied, so a source can base its height on its
  // final width.
  Calculate(node, false);
  Control(node, false);
  system.performingLayout = was;
}

void LayoutRebuilder::RunQueue(UiSystem& system) {
  // Must come before the queue is taken, so that these groups are laid out in this same run.
  for (LayoutGroup* group : system.LayoutGroups()) {
    if (group->IsActive() && group->ChildrenChanged()) group->MarkDirty();
  }
  std::vector<engine::Ref<engine::RectTransform>> queue = std::move(system.layoutQueue);
  system.layoutQueue.clear();
  // Shallow roots first.
  std::vector<std::pair<int, engine::RectTransform*>> roots;
  for (const auto& ref : queue) {
    engine::RectTransform* rect = ref.Get();
    if (rect == nullptr) continue;
    int depth = 0;
    for (const engine::Node* n = rect->GetNode().Parent(); n != nullptr; n = n->Parent()) ++depth;
    roots.emplace_back(depth, rect);
  }
  // An outer root can resize an inner one, so the inner one has to be laid out after it.
  std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, rect] : roots) {
    (void)depth;
    // A root that is inactive now is dropped, not kept for a later run.
    if (!rect->IsDestroyed() && rect->GetNode().ActiveInHierarchy()) RebuildNow(*rect);
  }
}

}  // namespace ui

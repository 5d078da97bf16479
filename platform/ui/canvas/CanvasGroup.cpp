/*
 * Works out the combined effect of the canvas groups above a node, and reports changes to them.
 * The static queries share one upward walk and keep no cached result, so they see the current
 * values; the setters and enabling or disabling only send a notice through UiNotify.
 */
#include "platform/ui/canvas/CanvasGroup.h"

#include "platform/engine/scene/Node.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/UiNotify.h"

namespace ui {
namespace {

// Calls `fn` from the node itself upwards until it returns false. `stop` is checked after the
// component loop, so other groups on the same node still count when one of them ignores its
// parents.
template <class Fn>
void EachEnabledGroupUp(const engine::Node& node, Fn&& fn) {
  for (const engine::Node* n = &node; n != nullptr; n = n->Parent()) {
    bool stop = false;
    for (const auto& c : n->Components()) {
      if (!ComponentRoles::Enabled(*c, ComponentRole::kGroup)) continue;
      const auto* group = static_cast<const CanvasGroup*>(c.get());
      if (!fn(*group)) return;
      if (group->IgnoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  if (alpha_ == alpha) return;
  alpha_ = alpha;
  Changed();
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocksRaycasts_ == blocks) return;
  blocksRaycasts_ = blocks;
  Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignoreParentGroups_ == ignore) return;
  ignoreParentGroups_ = ignore;
  Changed();
}

// An inactive node sends nothing; OnEnable sends the notice when the group comes into effect.
void CanvasGroup::Changed() {
  if (OwnerEngine() != nullptr && GetNode().ActiveInHierarchy()) UiNotify::CanvasGroupChanged(GetNode());
}

void CanvasGroup::OnEnable() { UiNotify::CanvasGroupChanged(GetNode()); }
void CanvasGroup::OnDisable() { UiNotify::CanvasGroupChanged(GetNode()); }

float CanvasGroup::EffectiveAlpha(const engine::Node& node) {
  float alpha = 1.0f;
  EachEnabledGroupUp(node, [&](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

// Reports the nearest blocking group. `blocker` is not written when interaction is allowed, so the
// caller must initialise it.
bool CanvasGroup::AllowsInteraction(const engine::Node& node, const CanvasGroup** blocker) {
  bool allowed = true;
  EachEnabledGroupUp(node, [&](const CanvasGroup& g) {
    if (!g.Interactable()) {
      allowed = false;
      if (blocker != nullptr) *blocker = &g;
      return false;
    }
    return true;
  });
  return allowed;
}

}  // namespace ui

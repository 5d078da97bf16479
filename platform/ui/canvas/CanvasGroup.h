#pragma once
// Alpha, interaction and hit rules for a subtree. Alpha multiplies down the tree (across nested canvases)
// but never affects hits; a group with ignoreParentGroups stops the groups above it. A disabled group has
// no effect.
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class CanvasGroup : public engine::Cloneable<CanvasGroup, UiBehaviour> {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  // The product of the enabled groups from the node up, stopping after one with ignoreParentGroups.
  static float EffectiveAlpha(const engine::Node& node);
  // No enabled group from the node up, to the first with ignoreParentGroups, has interactable off. The
  // group that blocks, if any, in `blocker`.
  static bool AllowsInteraction(const engine::Node& node, const CanvasGroup** blocker = nullptr);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace ui

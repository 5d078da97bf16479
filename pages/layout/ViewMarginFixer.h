#pragma once
// Gives an element fixed margins from its parent's edges before each show, and when a move under a
// parent path ends at the origin.
#include "pages/element/ViewElementLifeCycle.h"
#include "utility/motion/AnchorPresets.h"

namespace pages {

class ViewMarginFixer : public engine::Cloneable<ViewMarginFixer, ViewElementLifeCycle> {
 public:
  struct Margin {
    bool modifyTop = true;
    float top = 0.0f;
    bool modifyBottom = true;
    float bottom = 0.0f;
    bool modifyRight = true;
    float right = 0.0f;
    bool modifyLeft = true;
    float left = 0.0f;
  };

  ViewMarginFixer() = default;
  ViewMarginFixer(const ViewMarginFixer& other)
      : Cloneable(other), RebuildLayoutAfterFix(other.RebuildLayoutAfterFix), margin(other.margin) {}

  // On: a layout rebuild of the rectangle is requested after the offsets are written.
  bool RebuildLayoutAfterFix = false;
  Margin margin;

  void OnBeforeShow() override;
  void ApplyModifyValue();
  // Editor aids: which edges to fix for a preset, and the margins from the current offsets.
  void AutoGuessFixTarget(utility::AnchorPresets preset);
  void SetModifyValueFromRectTransform();
};

}  // namespace pages

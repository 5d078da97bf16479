#include "pages/layout/ViewMarginFixer.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "utility/motion/RectTransformExtensions.h"

namespace pages {
namespace {

using utility::AnchorPresets;

bool IsFixed(AnchorPresets p) { return static_cast<int>(p) >= 0 && static_cast<int>(p) <= 8; }
bool IsVerticalStretch(AnchorPresets p) { return static_cast<int>(p) >= 10 && static_cast<int>(p) <= 12; }
bool IsHorizontalStretch(AnchorPresets p) { return static_cast<int>(p) >= 13 && static_cast<int>(p) <= 15; }

}  // namespace

void ViewMarginFixer::OnBeforeShow() {
  ViewElementLifeCycle::OnBeforeShow();
  ApplyModifyValue();
}

void ViewMarginFixer::ApplyModifyValue() {
  engine::RectTransform* rect = Rect();
  if (rect == nullptr) return;
  const engine::Vec2 lower = rect->OffsetMin();
  const engine::Vec2 upper = rect->OffsetMax();
  rect->SetOffsetMin({margin.modifyLeft ? margin.left : lower.x, margin.modifyBottom ? margin.bottom : lower.y});
  rect->SetOffsetMax({margin.modifyRight ? -margin.right : upper.x, margin.modifyTop ? -margin.top : upper.y});
  if (RebuildLayoutAfterFix && GetNode().ActiveInHierarchy()) ui::LayoutRebuilder::MarkForRebuild(*rect);
}

void ViewMarginFixer::AutoGuessFixTarget(AnchorPresets preset) {
  if (preset == AnchorPresets::UnKnown) {
    engine::RectTransform* rect = Rect();
    if (rect == nullptr) return;
    preset = utility::RectTransformExtensions::GetAnchorPresets(*rect);
  }
  auto set = [this](bool top, bool bottom, bool left, bool right) {
    margin.modifyTop = top;
    margin.modifyBottom = bottom;
    margin.modifyLeft = left;
    margin.modifyRight = right;
  };
  if (IsFixed(preset)) {
    set(false, false, false, false);
  } else if (IsVerticalStretch(preset)) {
    set(true, true, false, false);
  } else if (IsHorizontalStretch(preset)) {
    set(false, false, true, true);
  } else if (preset == AnchorPresets::StretchAll) {
    set(true, true, true, true);
  }
}

void ViewMarginFixer::SetModifyValueFromRectTransform() {
  engine::RectTransform* rect = Rect();
  if (rect == nullptr) return;
  const AnchorPresets preset = utility::RectTransformExtensions::GetAnchorPresets(*rect);
  AutoGuessFixTarget(preset);
  const engine::Vec2 lower = rect->OffsetMin();
  const engine::Vec2 upper = rect->OffsetMax();
  if (IsVerticalStretch(preset)) {
    margin.left = 0.0f;
    margin.right = 0.0f;
    margin.top = -upper.y;
    margin.bottom = lower.y;
  } else if (IsHorizontalStretch(preset)) {
    margin.left = lower.x;
    margin.right = -upper.x;
    margin.top = 0.0f;
    margin.bottom = 0.0f;
  } else if (preset == AnchorPresets::StretchAll) {
    margin.left = lower.x;
    margin.right = -upper.x;
    margin.top = -upper.y;
    margin.bottom = lower.y;
  }
}

}  // namespace pages

/*
 * Applies the node's reported size to its own rectangle during the Control step, one axis at a
 * time. Mode changes only queue a rebuild; the resize happens in Fit.
 */
#include "platform/ui/layout/SizeFitter.h"

#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/LayoutUtility.h"

namespace ui {

void SizeFitter::SetWidth(FitMode mode) {
  if (mode == width_) return;
  width_ = mode;
  Dirty();
}

void SizeFitter::SetHeight(FitMode mode) {
  if (mode == height_) return;
  height_ = mode;
  Dirty();
}

void SizeFitter::Dirty() {
  if (OwnerEngine() == nullptr) return;
  if (engine::RectTransform* rect = Rect()) LayoutRebuilder::MarkForRebuild(*rect);
}

// Relies on the Calculate step for this axis having refreshed the node's sources. Mode None leaves
// the size on that axis untouched.
void SizeFitter::Fit(int axis) {
  engine::RectTransform* rect = Rect();
  const FitMode mode = axis == 0 ? width_ : height_;
  if (rect == nullptr || mode == FitMode::None) return;
  const float size = mode == FitMode::Min ? LayoutUtility::MinSize(GetNode(), axis)
                                          : LayoutUtility::PreferredSize(GetNode(), axis);
  RectLayout::SetSizeWithCurrentAnchors(*rect, axis, size);
}

}  // namespace ui

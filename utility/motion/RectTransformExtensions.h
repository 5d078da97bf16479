#pragma once
// Setting and recognising the named anchor and pivot layouts of UI rectangles.
#include "utility/motion/AnchorPresets.h"
#include "utility/motion/PivotPresets.h"

namespace engine {
class RectTransform;
}

namespace utility {

class RectTransformExtensions {
 public:
  // The preset whose anchors both match (squared distance below 1e-10); UnKnown when none does.
  // BottomStretch is never returned.
  static AnchorPresets GetAnchorPresets(const engine::RectTransform& rect);
  // Adds the offset to the anchored position, then sets the preset's anchors (BottomStretch, UnKnown
  // and other values set none).
  static void SetAnchor(engine::RectTransform& rect, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
  static void SetPivot(engine::RectTransform& rect, PivotPresets preset);
};

}  // namespace utility

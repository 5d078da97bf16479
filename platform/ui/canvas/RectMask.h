#pragma once
// Clips the node's descendants, in drawing and in hits, to its rectangle's screen-aligned bounds.
#include "platform/engine/math/Rect.h"
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class RectMask : public engine::Cloneable<RectMask, UiBehaviour> {
 public:
  // The bounds of the rectangle's world corners (screen pixels under an overlay canvas).
  engine::Rect ScreenRect() const;
};

}  // namespace ui

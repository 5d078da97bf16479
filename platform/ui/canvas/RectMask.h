#pragma once
// Clips the node's descendants, in drawing and in hits, to its rectangle's screen-aligned bounds.
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class RectMask : public engine::Cloneable<RectMask, UiBehaviour> {
 public:
  // The bounds of the rectangle's world corners (screen pixels under an overlay canvas).
  engine::Rect ScreenRect() const;
  // The same with the node's world matrix already known.
  engine::Rect ScreenRectUnder(const engine::Mat4& world) const;
};

}  // namespace ui

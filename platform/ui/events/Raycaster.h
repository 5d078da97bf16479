#pragma once
// Hit-testing of the overlay canvases at a screen point: every graphic that is hit, in reverse draw
// order (the first is the target). Alpha never matters; groups with blocksRaycasts off and rect masks
// filter on the walk from the graphic up to its layer's canvas; a canvas needs a GraphicRaycaster.
#include <vector>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Vec2.h"
#include "platform/ui/events/PointerEvent.h"

namespace ui {

class UiSystem;

class Raycaster {
 public:
  static std::vector<RaycastHit> RaycastAll(UiSystem& system, engine::Vec2 screen);
  static RaycastHit Raycast(UiSystem& system, engine::Vec2 screen);
  // The point in a rectangle's local plane along the view direction; false when the plane is edge-on.
  static bool ScreenToLocal(const engine::Mat4& world, engine::Vec2 screen, engine::Vec2& local);
};

}  // namespace ui

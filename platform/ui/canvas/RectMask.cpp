/*
 * Turns the mask's rectangle into an axis-aligned box by transforming its four corners and taking
 * their extremes. The draw-order walk passes its own matrix, while ScreenRect uses the
 * transform's.
 */
#include "platform/ui/canvas/RectMask.h"

#include <algorithm>

#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/core/RectLayout.h"

namespace ui {

engine::Rect RectMask::ScreenRect() const {
  const engine::RectTransform* rect = Rect();
  return rect != nullptr ? ScreenRectUnder(rect->LocalToWorldMatrix()) : engine::Rect{};
}

engine::Rect RectMask::ScreenRectUnder(const engine::Mat4& world) const {
  const engine::RectTransform* rect = Rect();
  // Without a rectangle the result is a default Rect.
  if (rect == nullptr) return {};
  const engine::Rect r = RectLayout::SyncedLocalRect(*rect);
  const engine::Vec3 corners[4] = {world.MultiplyPoint3x4({r.XMin(), r.YMin(), 0}), world.MultiplyPoint3x4({r.XMin(), r.YMax(), 0}),
                                   world.MultiplyPoint3x4({r.XMax(), r.YMax(), 0}), world.MultiplyPoint3x4({r.XMax(), r.YMin(), 0})};
  // All four corners count because rotation changes which one is outermost: a 100 by 100 square
  // turned by 45 degrees gives a box about 141 wide.
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const engine::Vec3& c : corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y);
    yMax = std::max(yMax, c.y);
  }
  return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace ui

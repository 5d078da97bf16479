#include "platform/net/sync/PoseBounds.h"

#include <algorithm>
#include <cmath>

namespace net {

PoseBounds PoseBounds::Around(engine::Vec3 min, engine::Vec3 max) {
  PoseBounds bounds;
  const float lows[] = {min.x, min.y, min.z};
  const float highs[] = {max.x, max.y, max.z};
  for (int axis = 0; axis < 3; ++axis) {
    const double centre = (static_cast<double>(lows[axis]) + highs[axis]) * 0.5;
    if (!std::isfinite(centre)) continue;
    // Rounded to the nearest unit, so the box reaches at least 323 m to each side of the centre.
    const double cell = std::round((centre - kSpan * 0.5) / kOriginUnit);
    bounds.origin[axis] = static_cast<std::int8_t>(std::clamp(cell, -128.0, 127.0));
  }
  return bounds;
}

}  // namespace net

#pragma once
// The box in which pose samples carry their position in the short form: 16 bits per axis in 1 cm steps
// above an origin, so 655.35 m on each axis. The origin is a whole multiple of 8 m (one signed byte per
// axis on the wire, so within about +-1 km of world zero). Positions outside the box still travel, in a
// longer form. Each batch names its sender's origin, so peers need not agree on the box.
#include <cstdint>

#include "platform/engine/math/Vec3.h"

namespace net {

struct PoseBounds {
  static constexpr double kStep = 0.01;
  static constexpr double kSpan = 65535 * kStep;
  static constexpr double kOriginUnit = 8.0;

  // In kOriginUnit steps. The default box is centred on world zero: [-328, 327.35] on every axis.
  std::int8_t origin[3] = {-41, -41, -41};

  // The box of that size centred on the centre of [min, max]; a longer side keeps its middle inside.
  static PoseBounds Around(engine::Vec3 min, engine::Vec3 max);
  double Origin(int axis) const { return origin[axis] * kOriginUnit; }
  bool operator==(const PoseBounds& other) const = default;
};

}  // namespace net

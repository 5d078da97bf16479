#pragma once
// The arena's cell grid. Only the nested names that the wire format needs live here so far; the grid
// itself comes with the painting.
#include "systems/enums/DyeLayer.h"

namespace gameplay {

class GroundBlockController {
 public:
  using DyeLayer = systems::DyeLayer;
};

}  // namespace gameplay

#pragma once
// Where a face sprite sits on one body.
#include "platform/engine/math/Vec2.h"
#include "systems/enums/BodyType.h"

namespace systems {

struct FaceSpriteFixVectors {
  BodyType bodyType = BodyType::C00;
  engine::Vec2 offset;
  engine::Vec2 tile;
};

}  // namespace systems

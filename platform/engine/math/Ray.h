#pragma once
// A half-line: an origin and a unit direction.
#include "platform/engine/math/Vec3.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::Forward();

  constexpr Ray() = default;
  Ray(Vec3 originValue, Vec3 directionValue) : origin(originValue), direction(directionValue.Normalized()) {}

  constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

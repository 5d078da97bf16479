#pragma once
// 2D vector rotation, random vectors, angles and projections from 3D.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace utility {

class Vector2Extension {
 public:
  enum class CovertMethod { xy = 0, xz = 1, yz = 2 };

  // Counter-clockwise by `degrees`.
  static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
  // Each component uniform in [-1, 1], from the engine's generator.
  static engine::Vec2 RandomInSqaure();
  static engine::Vec2 RandomOnCircle();
  // xy, xz or yz; another value gives (0, 0).
  static engine::Vec2 FromVector3(engine::Vec3 v, CovertMethod method);
  // Degrees in [0, 360) from the x axis, counter-clockwise; 0 for a vector no longer than the smallest
  // positive float.
  static float ToAngle(engine::Vec2 vector);
  static engine::Vec2 FromAngle(float angle);
};

}  // namespace utility

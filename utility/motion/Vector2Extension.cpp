/*
 * Computes plane vectors and angles, with degrees counted counter-clockwise from the positive x
 * axis. The trigonometry runs in double and is narrowed to float at the end. The random helpers
 * draw from the engine's generator and so advance its sequence.
 */
#include "utility/motion/Vector2Extension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace utility {

engine::Vec2 Vector2Extension::Rotate(engine::Vec2 v, float degrees) {
  // Turning (1, 0) by 90 degrees gives about (0, 1).
  const double a = degrees * std::numbers::pi / 180.0;
  const auto c = static_cast<float>(std::cos(a));
  const auto s = static_cast<float>(std::sin(a));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vec2 Vector2Extension::RandomInSqaure() {
  engine::Random& r = engine::CurrentEngine().GetRandom();
  const float x = r.Range(-1.0f, 1.0f);
  const float y = r.Range(-1.0f, 1.0f);
  return {x, y};
}

engine::Vec2 Vector2Extension::RandomOnCircle() {
  // One draw picks the angle, so points spread evenly round the circle and have length 1.
  const double theta = engine::CurrentEngine().GetRandom().Value() * 2.0 * std::numbers::pi;
  return {static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta))};
}

engine::Vec2 Vector2Extension::FromVector3(engine::Vec3 v, CovertMethod method) {
  switch (method) {
    case CovertMethod::xy:
      return {v.x, v.y};
    case CovertMethod::xz:
      return {v.x, v.z};
    case CovertMethod::yz:
      return {v.y, v.z};
  }
  return {0.0f, 0.0f};
}

float Vector2Extension::ToAngle(engine::Vec2 vector) {
  const double length = std::sqrt(static_cast<double>(vector.x) * vector.x + static_cast<double>(vector.y) * vector.y);
  // A zero vector has no direction and would divide by zero below.
  if (length <= std::numeric_limits<float>::denorm_min()) return 0.0f;
  // Rounding can push the ratio just past 1, where acos gives NaN.
  const double ux = std::clamp(vector.x / length, -1.0, 1.0);
  double a = std::acos(ux);
  // acos covers only the upper half: (0, -1) gives 90 degrees, mirrored to 270.
  if (vector.y < 0.0f) a = 2.0 * std::numbers::pi - a;
  auto degrees = static_cast<float>(a * 180.0 / std::numbers::pi);
  // An angle just under the full turn can round to 360 as a float; this keeps the result below
  // 360.
  if (degrees >= 360.0f) degrees = 0.0f;
  return degrees;
}

engine::Vec2 Vector2Extension::FromAngle(float angle) {
  const double a = angle * std::numbers::pi / 180.0;
  return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

}  // namespace utility

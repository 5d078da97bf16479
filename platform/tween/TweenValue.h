#pragma once
// The value types a tween can write, and how each moves from start to end: per component, in float;
// ints round half away from zero.
#include <cmath>
#include <type_traits>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace tween {

template <class T>
inline constexpr bool kIsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, engine::Vec2> ||
    std::is_same_v<T, engine::Vec3> || std::is_same_v<T, engine::Color>;

inline float TweenLerp(float start, float end, float k) { return start + (end - start) * k; }

inline int TweenLerp(int start, int end, float k) {
  const double value = start + (static_cast<double>(end) - start) * k;
  return static_cast<int>(std::round(value));
}

inline engine::Vec2 TweenLerp(engine::Vec2 start, engine::Vec2 end, float k) {
  return {TweenLerp(start.x, end.x, k), TweenLerp(start.y, end.y, k)};
}

inline engine::Vec3 TweenLerp(engine::Vec3 start, engine::Vec3 end, float k) {
  return {TweenLerp(start.x, end.x, k), TweenLerp(start.y, end.y, k), TweenLerp(start.z, end.z, k)};
}

inline engine::Color TweenLerp(engine::Color start, engine::Color end, float k) {
  return {TweenLerp(start.r, end.r, k), TweenLerp(start.g, end.g, k), TweenLerp(start.b, end.b, k),
          TweenLerp(start.a, end.a, k)};
}

}  // namespace tween

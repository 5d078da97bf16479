#pragma once
// Tweens of anything through a getter and a setter, for float, int, Vec2, Vec3 and Color.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/ValueTweenState.h"

namespace tween {

// T comes from `end` alone, so lambdas pass as getter and setter.
template <class T>
Tweener<T> To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
              T end, double duration) {
  auto state = std::make_shared<ValueTweenState<T>>(std::move(getter), std::move(setter), end);
  state->duration = duration < 0.0 ? 0.0 : duration;
  TweenManager::Current().Add(state);
  return Tweener<T>(std::move(state));
}

}  // namespace tween

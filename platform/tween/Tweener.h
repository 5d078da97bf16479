#pragma once
// The handle of a tween of one value of type T; it adds From.
#include <memory>
#include <utility>

#include "platform/tween/TweenControl.h"
#include "platform/tween/ValueTweenState.h"

namespace tween {

template <class T>
class Tweener : public TweenControl<Tweener<T>> {
 public:
  Tweener() = default;
  explicit Tweener(std::shared_ptr<ValueTweenState<T>> state) : TweenControl<Tweener<T>>(std::move(state)) {}

  // Writes `value` at once and plays from it.
  Tweener& From(T value) {
    if (this->Live()) static_cast<ValueTweenState<T>*>(this->state_.get())->From(value);
    return *this;
  }
};

}  // namespace tween

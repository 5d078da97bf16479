#pragma once
// The plain handle of any tween (a value tween, a punch or a sequence).
#include <memory>
#include <utility>

#include "platform/tween/TweenControl.h"

namespace tween {

class Tween : public TweenControl<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : TweenControl(std::move(state)) {}
  template <class Other>
  Tween(const TweenControl<Other>& other) : TweenControl(other.State()) {}  // NOLINT(google-explicit-constructor)
};

}  // namespace tween

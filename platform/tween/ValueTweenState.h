/*
 * Turns progress into typed writes through setter_. ReadStart has to run before the Write methods,
 * because it fills the start_ and end_ they use.
 */
#pragma once
// A tween of one value through a getter and a setter.
#include <functional>
#include <utility>

#include "platform/tween/SimpleTweenState.h"
#include "platform/tween/TweenValue.h"

namespace tween {

template <class T>
class ValueTweenState final : public SimpleTweenState {
  static_assert(kIsTweenValue<T>, "tweens move float, int, Vec2, Vec3 or Color values");

 public:
  ValueTweenState(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(end) {}

  // Writes `value` at once and starts from it.
  void From(T value) {
    if (killed) return;
    if (TargetGone()) {
      Kill();
      return;
    }
    // Kept for ReadStart, which takes it instead of calling the getter.
    from_ = value;
    hasFrom_ = true;
    setter_(value);
  }

 protected:
  void ReadStart() override {
    start_ = hasFrom_ ? from_ : getter_();
    // A relative tween with start 3 and endValue_ 2 ends at 5; endValue_ itself stays unchanged,
    // so a later read can derive the end again.
    end_ = relative ? start_ + endValue_ : endValue_;
  }
  void WriteProgress(float progress) override { setter_(TweenLerp(start_, end_, progress)); }
  void WriteEnd() override { setter_(end_); }
  void WriteStart() override { setter_(start_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T endValue_;
  T from_{};
  bool hasFrom_ = false;
  T start_{};
  T end_{};
};

}  // namespace tween

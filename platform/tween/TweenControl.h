#pragma once
// What every tween handle offers: settings (chainable), control and queries. A handle whose tween is
// dead ignores every call; the queries then read false (IsComplete keeps telling whether it completed).
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/routine/Task.h"
#include "platform/tween/TweenState.h"

namespace tween {

// Polls once per resume (NextFrame), so it serves engine routines and executor routines alike.
engine::Routine WaitForTween(std::shared_ptr<TweenState> state);

template <class Self>
class TweenControl {
 public:
  TweenControl() = default;
  explicit TweenControl(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  // For the first loop only.
  Self& Delay(double seconds) {
    if (Live()) state_->delay = std::max(0.0, seconds);
    return Me();
  }
  // 1 or more, or -1 for ever. Each loop restarts from the start value.
  Self& Loops(int count) {
    if (Live()) state_->loops = count < 0 ? -1 : std::max(1, count);
    return Me();
  }
  Self& SetEase(Ease ease) {
    if (Live()) {
      state_->ease = ease;
      state_->customEase = nullptr;
    }
    return Me();
  }
  Self& SetEase(std::function<float(float)> curve) {
    if (Live()) state_->customEase = std::move(curve);
    return Me();
  }
  Self& SetEase(const engine::AnimationCurve& curve) {
    return SetEase(std::function<float(float)>([curve](float x) { return curve.Evaluate(x); }));
  }
  // Unscaled frame time instead of scaled.
  Self& Unscaled() {
    if (Live()) state_->unscaled = true;
    return Me();
  }
  // The end becomes start + end.
  Self& Relative() {
    if (Live()) state_->relative = true;
    return Me();
  }
  Self& KeepOnComplete() {
    if (Live()) state_->keepOnComplete = true;
    return Me();
  }
  // The tween dies, without a write, once `object` is destroyed.
  Self& BindTo(const engine::Object* object) {
    if (Live()) {
      state_->target = engine::Ref<engine::Object>(const_cast<engine::Object*>(object));
      state_->hasTarget = object != nullptr;
    }
    return Me();
  }
  // After each write.
  Self& OnUpdate(std::function<void()> callback) {
    return Set(state_ ? &state_->onUpdate : nullptr, std::move(callback));
  }
  // After the last loop's final write; never for endless loops.
  Self& OnComplete(std::function<void()> callback) {
    return Set(state_ ? &state_->onComplete : nullptr, std::move(callback));
  }
  // On Kill, on the kill after completion, and when the bound object is destroyed.
  Self& OnKill(std::function<void()> callback) { return Set(state_ ? &state_->onKill : nullptr, std::move(callback)); }

  void Kill() {
    if (state_) state_->Kill();
  }
  void Complete() {
    if (Live() && state_->parent == nullptr) state_->Complete();
  }
  // Resumes; on a completed tween that was kept, restarts it.
  void Play() {
    if (state_) state_->Play();
  }
  void Pause() {
    if (Live() && state_->parent == nullptr) state_->Pause();
  }
  // Writes the start captured at the first start, sets the time to 0 and plays.
  void Restart(bool includeDelay = true) {
    if (state_) state_->Restart(includeDelay);
  }
  // The same, but stays paused.
  void Rewind() {
    if (state_) state_->Rewind();
  }

  bool IsActive() const { return state_ && !state_->killed; }
  // A tween in its delay counts as playing.
  bool IsPlaying() const { return IsActive() && state_->playing && !state_->completed; }
  bool IsComplete() const { return state_ && state_->completed; }
  // Ends in the pass after the tween completed or died.
  engine::Routine WaitForCompletion() const { return WaitForTween(state_); }

  bool Valid() const { return state_ != nullptr; }
  const std::shared_ptr<TweenState>& State() const { return state_; }

 protected:
  bool Live() const { return state_ && !state_->killed; }
  Self& Me() { return static_cast<Self&>(*this); }
  Self& Set(TweenCallback* slot, std::function<void()> callback) {
    if (slot != nullptr && Live()) {
      *slot = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    }
    return Me();
  }

  std::shared_ptr<TweenState> state_;
};

}  // namespace tween

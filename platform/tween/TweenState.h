#pragma once
// The running state of one tween, shared by its handles and by whoever steps it: the engine's tween
// manager, or the sequence it was added to. Handles only ever see it through TweenControl.
#include <functional>
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/tween/Ease.h"

namespace tween {

class SequenceState;

// Shared so that raising a callback never copies it, and a callback that replaces itself while it
// runs stays alive until it returns.
using TweenCallback = std::shared_ptr<const std::function<void()>>;

class TweenState {
 public:
  // Times that differ by less than this count as reached.
  static constexpr double kTimeTolerance = 1e-6;

  virtual ~TweenState() = default;
  TweenState(const TweenState&) = delete;
  TweenState& operator=(const TweenState&) = delete;

  // Settings.
  double delay = 0.0;
  double duration = 0.0;
  int loops = 1;  // -1: for ever
  Ease ease = kDefaultEase;
  std::function<float(float)> customEase;
  bool unscaled = false;
  bool keepOnComplete = false;
  bool relative = false;
  bool hasTarget = false;
  engine::Ref<engine::Object> target;
  TweenCallback onUpdate;
  TweenCallback onComplete;
  TweenCallback onKill;

  // Run state.
  double elapsed = 0.0;  // since the tween began, its delay included
  long long createdFrame = 0;
  bool startRead = false;
  bool playing = true;
  bool completed = false;
  bool killed = false;
  bool advanced = false;
  SequenceState* parent = nullptr;

  // Moves the tween to `time` (delay included) and writes its value there.
  virtual void Goto(double time) = 0;
  // Reads the start if needed, writes the end, then OnUpdate and OnComplete.
  virtual void Complete() = 0;
  // Writes the start captured at the first start (when there is one) and clears the completion.
  virtual void ResetRun(bool writeStart) = 0;

  void Kill();
  void Play();
  void Pause() { playing = false; }
  void Restart(bool includeDelay);
  void Rewind();

  // Its bound object is destroyed or queued for destruction.
  bool TargetGone() const;
  float EaseAt(float x) const;
  // Delay plus every loop; infinite for endless loops.
  double FullLength() const;

 protected:
  TweenState() = default;

  // Runs the callback unless the tween is dead; false once it is dead (the callback may kill it).
  bool Raise(const TweenCallback& callback);
  virtual void OnKilled() {}
};

}  // namespace tween
